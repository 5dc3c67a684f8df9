// The asset generator given a row whose style throws while it draws, or a picture it cannot write:
// it stops with the file, the row and the reason (status 1) and leaves nothing it allocated behind.
// Leaks are looked for by the leak sanitizer in a sanitized build, else by valgrind when there is
// one.
#ifdef AIRPORT_WITH_ASSETGEN
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "robustness/damaged_tree.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct GeneratorCase {
  const char* name;
  const char* rows;
  const char* blocked; // a folder made where this picture is to be written
  const char* says;    // part of the message
};

void PrintTo(const GeneratorCase& c, std::ostream* out) {
  *out << c.name;
}

class BadPictureForTheGenerator : public ::testing::TestWithParam<GeneratorCase> {
protected:
  BadPictureForTheGenerator() {
    std::string pattern = test_support::tempPattern("airport-robust-assetgen");
    dir = ::mkdtemp(pattern.data());
  }
  ~BadPictureForTheGenerator() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string dir;
};

// The leak checker that the run is under: the sanitizer's own, valgrind, or none.
std::string leakChecker() {
  if (!robust::memoryLimitsApply()) {
    return "sanitizer";
  }
  return std::string(AIRPORT_VALGRIND).empty() ? "" : "valgrind";
}

TEST_P(BadPictureForTheGenerator, StopsWithTheRowAndLeavesNothingBehind) {
  const GeneratorCase c = GetParam();
  const std::string manifest = dir + "/pictures.txt";
  robust::writeFile(manifest, c.rows);
  if (c.blocked[0] != '\0') {
    fs::create_directories(dir + "/out/" + c.blocked);
  }
  const std::string checker = leakChecker();
  const std::string valgrind = checker == "valgrind" ? std::string(AIRPORT_VALGRIND) +
                                                           " -q --leak-check=full --errors-for-leak-kinds=definite,"
                                                           "indirect --show-leak-kinds=definite,indirect "
                                                           "--error-exitcode=99 "
                                                     : std::string();
  const std::string command = valgrind + AIRPORT_BIN_DIR + "/assetgen --pictures " + manifest + " --font " +
                              AIRPORT_ASSETGEN_FONT + " --out " + dir + "/out --jobs 1 --quiet 2>" + dir + "/stderr";
  const int status = std::system(command.c_str());
  const std::string err = robust::readFile(dir + "/stderr");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 1) << "99 (valgrind) or 23 (the leak sanitizer): a leak\n" << err;
  EXPECT_NE(err.find(c.says), std::string::npos) << err;
  EXPECT_EQ(err.find("leak"), std::string::npos) << err;
  if (checker.empty()) {
    std::printf("no leak checker here (neither a sanitized build nor valgrind): leaks were not looked for\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Generator, BadPictureForTheGenerator,
    ::testing::Values(GeneratorCase{"StyleThrows",
                                    "gfx/Scissors.png 110x110 1x1 object kind=scissors colour=red\n"
                                    "gfx/Nothing.png  110x110 1x1 object kind=nosuchthing colour=red\n",
                                    "", "pictures.txt:2: gfx/Nothing.png: unknown object 'nosuchthing'"},
                      GeneratorCase{"UnknownColour",
                                    "gfx/Strip.png 440x110 4x1 object kind=scissors colour=nosuchcolour\n", "",
                                    "pictures.txt:1: gfx/Strip.png: unknown colour 'nosuchcolour'"},
                      GeneratorCase{"CannotWriteThePicture",
                                    "gfx/Scissors.png 110x110 1x1 object kind=scissors colour=red\n",
                                    "gfx/Scissors.png", "gfx/Scissors.png: cannot write"}),
    [](const ::testing::TestParamInfo<GeneratorCase>& p) { return std::string(p.param.name); });

} // namespace
#endif
