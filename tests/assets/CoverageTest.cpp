// Every picture, sound and font name the game's sources mention exists in the generated tree.
// The sources are scanned as they are (scenes arrive over time); formatted names are expanded
// over the ranges below, and a format without a range fails with its place in the source.
#include "DesignNames.h"
#include "NameScan.h"

#include "core/MoreAppsVar.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assettest;

namespace {

using Args = std::vector<std::vector<std::string>>;

// Both ends are included: numbers(1, 3) gives {"1"}, {"2"}, {"3"}. Each inner list holds the
// arguments of one expansion, so a format with two conversions needs inner lists of two strings.
// With lo above hi the result is empty, and such a range would check nothing.
Args numbers(int lo, int hi) {
  Args a;
  for (int i = lo; i <= hi; ++i) {
    a.push_back({std::to_string(i)});
  }
  return a;
}

// One expansion per character, as one-character strings, so the same list serves a %c format and a
// %s format: letters("ABCD") gives four.
Args letters(const std::string& s) {
  Args a;
  for (char c : s) {
    a.push_back({std::string(1, c)});
  }
  return a;
}

// Takes the package names from the game's own table, so an app added there needs its picture in
// the tree without a change here.
Args packages() {
  Args a;
  for (int i = 0; i < MoreAppsVar::totalMoreApps; ++i) {
    a.push_back({MoreAppsVar::androidPackage[i]});
  }
  return a;
}

// The ranges of the formatted names, as the game is designed: one table for the whole game.
const std::map<std::string, Args>& ranges() {
  // check() finds a row by the literal's exact text, so the format has to stand here just as the
  // sources spell it. That is why the %c and %s spellings of one picture have separate rows. Rows
  // also feed designedNames(), where they decide which unfinished names count as known.
  static const std::map<std::string, Args> table = {
      {"gfx/Bendera%d.png", numbers(1, 8)},
      {"gfx/Tas%d.png", numbers(1, 9)},
      {"gfx/TasBesar%d.png", numbers(1, 9)},
      {"gfx/TasXray%d.png", numbers(1, 9)},
      {"gfx/Angka%d.png", numbers(1, 9)},
      {"gfx/Haram%d.png", numbers(1, 8)},
      {"gfx/Quest%d.png", numbers(1, 5)},
      {"gfx/Tiket%d.png", numbers(1, 4)},
      {"gfx/MoreApps/%s.png", packages()},
      {"gfx/Request%d.png", numbers(1, 4)},
      {"gfx/CapKrem%d.png", numbers(1, 4)},
      {"gfx/Cap%d.png", numbers(1, 4)},
      {"gfx/Label%d.png", numbers(1, 4)},
      {"gfx/KeranjangDalam%d.png", numbers(1, 4)},
      {"gfx/KeranjangDepan%d.png", numbers(1, 4)},
      {"gfx/Basah%d.png", numbers(1, 4)},
      {"gfx/KerakToilet%d.png", numbers(1, 6)},
      {"gfx/Sampah%d.png", numbers(1, 7)},
      {"gfx/Chara%d.png", numbers(1, 6)},
      {"gfx/CharaScan%d.png", numbers(1, 6)},
      {"gfx/PotoChara%d.png", numbers(1, 6)},
      {"gfx/Chara%dIdle1.png", numbers(1, 6)},
      {"gfx/Chara%dSenang1.png", numbers(1, 6)},
      {"gfx/Chara%dMarah1.png", numbers(1, 6)},
      {"gfx/Chara%dDudukIdle.png", numbers(1, 6)},
      {"gfx/Chara%dDudukNgunyah.png", numbers(1, 6)},
      {"gfx/BG%dBermain6.png", numbers(1, 5)},
      {"gfx/BG%dBermain8.png", numbers(1, 5)},
      {"gfx/BG%dMap.png", numbers(1, 3)},
      {"gfx/Awan%d.png", numbers(1, 3)},
      {"gfx/Heli%d.png", numbers(1, 2)},
      {"gfx/Glow%d.png", numbers(1, 2)},
      {"gfx/Keypad%d.png", numbers(0, 9)},
      {"gfx/TomasKepala1%c.png", letters("ABCD")},
      {"gfx/TomasKepala1%s.png", letters("ABCD")},
      {"gfx/ButtonChoose%c1.png", letters("ABCDE")},
      {"gfx/ButtonChoose%c2.png", letters("ABCDE")},
      {"gfx/ButtonChoose%s1.png", letters("ABCDE")},
      {"gfx/ButtonChoose%s2.png", letters("ABCDE")},
      {"sfx/senang%d", numbers(1, 6)},
      {"sfx/marah%d", numbers(1, 6)},
      {"sfx/mumbling%d", numbers(1, 5)},
      {"sfx/title_sub%d", numbers(1, 3)},
      {"sfx/touchtone%d", numbers(0, 9)},
      {"sfx/%d", numbers(0, 9)},
  };
  return table;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // For an empty file this insertion sets failbit on s, but str() still returns an empty string,
  // so the file simply yields no literals.
  s << in.rdbuf();
  return s.str();
}

// Every name the game is designed to use: the fixed names and the expansions of the ranges.
const std::vector<std::string>& designedNames() {
  // Built once, on first use, since check() walks this list for each unfinished name. Pictures
  // with both a %c and a %s row appear twice, so a missing one is reported twice when a prefix is
  // completed.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all(std::begin(kDesignNames), std::end(kDesignNames));
    for (const auto& [format, args] : ranges()) {
      for (const auto& a : args) {
        std::string expanded;
        // Arguments that do not fit are left out here without a message; check() reports them when
        // it is given the format itself.
        if (formatName(format, a, expanded)) {
          all.push_back(expanded);
        }
      }
    }
    return all;
  }();
  return names;
}

// Looks for a dot only from the last slash on, so a dot in a folder name does not count.
// "gfx/Here.png" has an extension, "gfx/Quest" has none; a name without a slash is searched from
// its start.
bool hasExtension(const std::string& name) {
  const auto slash = name.rfind('/');
  return name.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
}

// Checks one name found at `where`; appends what is wrong to `problems`. A literal without an
// extension that is not a file of the tree is the start of a name the code completes
// ("gfx/Quest" + n + ".png"): it must begin a designed name, and all those must exist.
void check(const std::string& name, const std::string& where, const fs::path& root,
           std::vector<std::string>& problems) {
  if (!hasConversion(name)) {
    // The file is looked for before the name is judged unfinished, because complete sound names
    // carry no extension either: "sfx/beep" passes here through fileOf() as sfx/beep.ogg.
    if (fs::exists(root / fileOf(name))) {
      return;
    }
    // A name that already has its extension cannot be the start of a longer one, so it is missing
    // and no completions are tried.
    if (hasExtension(name)) {
      problems.push_back(where + ": \"" + name + "\" is not in the generated tree (" + fileOf(name) + ")");
      return;
    }
    int completions = 0;
    for (const auto& designed : designedNames()) {
      // rfind with position 0 can match only at the very start, which makes this a prefix test.
      if (designed.rfind(name, 0) == 0) {
        ++completions;
        if (!fs::exists(root / fileOf(designed))) {
          problems.push_back(where + ": \"" + designed + "\" (completing \"" + name +
                             "\") is not in the generated tree");
        }
      }
    }
    // Tells a misspelt start, which matches no designed name, from a good one whose files are
    // missing; the latter has already been reported file by file above.
    if (completions == 0) {
      problems.push_back(where + ": \"" + name + "\" (" + fileOf(name) +
                         ") is neither in the generated tree nor the start of a name the game is designed to use");
    }
    return;
  }
  auto range = ranges().find(name);
  if (range == ranges().end()) {
    problems.push_back(where + ": the formatted name \"" + name +
                       "\" has no range; add its range to the table in tests/assets/CoverageTest.cpp");
    return;
  }
  for (const auto& args : range->second) {
    std::string expanded;
    if (!formatName(name, args, expanded)) {
      // Stops at the first argument list that does not fit, so a wrong range gives one problem
      // instead of one for each of its values.
      problems.push_back(where + ": the range of \"" + name + "\" does not fit its conversions");
      return;
    }
    if (!fs::exists(root / fileOf(expanded))) {
      problems.push_back(where + ": \"" + expanded + "\" (from \"" + name + "\") is not in the generated tree");
    }
  }
}

// One indented line for each problem, and an empty string when there are none.
std::string report(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems) {
    all += "  " + p + "\n";
  }
  return all;
}

} // namespace

TEST(AssetCoverage, EveryNameInTheSourcesExists) {
  const fs::path source(AIRPORT_SOURCE_DIR), root(AIRPORT_ASSET_DIR);
  ASSERT_TRUE(fs::is_directory(root)) << "no generated tree at " << root;
  std::vector<std::string> problems;
  int names = 0;
  for (const char* folder : {"core", "scenes", "app"}) {
    // A folder that is not there yet is passed over, while a missing asset tree stops the test
    // above, since every name would then fail.
    if (!fs::is_directory(source / folder)) {
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".cc" && ext != ".h" && ext != ".hpp")) {
        continue;
      }
      for (const auto& lit : scanLiterals(readAll(entry.path()))) {
        if (isAssetName(lit.value)) {
          // Counts mentions, not different names. One mention can add several problems, as
          // "gfx/Quest" adds up to five, so the first number in the message below may exceed the
          // second.
          ++names;
          check(lit.value, fs::relative(entry.path(), source).string() + ":" + std::to_string(lit.line), root,
                problems);
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " of " << names << " names are missing:\n" << report(problems);
}

// Covers the design tables whether or not a source mentions the names yet. Passing the format
// itself to check() also exposes a range whose arguments do not fit it.
TEST(AssetCoverage, EveryDesignedNameAndRangeExists) {
  const fs::path root(AIRPORT_ASSET_DIR);
  std::vector<std::string> problems;
  for (const char* name : kDesignNames) {
    check(name, "designed name", root, problems);
  }
  for (const auto& [format, args] : ranges()) {
    check(format, "designed range", root, problems);
  }
  EXPECT_TRUE(problems.empty()) << report(problems);
}

// What the check reports, on a tiny tree: a missing file by name and place, a format without a
// range as such, and nothing for names that are there.
TEST(AssetCoverage, ReportsMissingNamesAndFormatsWithoutARange) {
  // The process id keeps test processes running at the same time out of each other's tree; the
  // removal that follows clears what an earlier process with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("asset-coverage-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "gfx");
  fs::create_directories(root / "sfx");
  std::ofstream(root / "gfx" / "Here.png") << "x";
  std::ofstream(root / "sfx" / "beep.ogg") << "x";
  // Heli3 lies outside the range of 1 to 2 on purpose: a file that no name asks for is not a
  // problem, so the Heli case below expects none.
  for (int n = 1; n <= 3; ++n) {
    std::ofstream(root / "gfx" / ("Heli" + std::to_string(n) + ".png")) << "x";
  }
  struct Case {
    const char* name;
    size_t problems;
    const char* mention; // part of the first problem
  };
  // The counts come from the real ranges() table, so changing a range changes them: Tas runs from
  // 1 to 9 with no file here, hence 9; Quest gives 5 and marah 6. A format without a range gives
  // one problem, whatever the tree holds.
  const Case cases[] = {
      {"gfx/Here.png", 0, ""},
      {"sfx/beep", 0, ""},
      {"gfx/Gone.png", 1, "scene.cpp:7: \"gfx/Gone.png\" is not in the generated tree"},
      {"sfx/gone", 1, "sfx/gone.ogg"},
      {"gfx/Heli%d.png", 0, ""},
      {"gfx/Tas%d.png", 9, "\"gfx/Tas1.png\" (from \"gfx/Tas%d.png\")"},
      {"gfx/Unknown%d.png", 1, "has no range"},
      {"gfx/Quest", 5, "\"gfx/Quest1.png\" (completing \"gfx/Quest\")"},
      {"gfx/Qest", 1, "nor the start of a name"},
      {"sfx/marah", 6, "sfx/marah1"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    check(c.name, "scene.cpp:7", root, problems);
    EXPECT_EQ(problems.size(), c.problems) << c.name << "\n" << report(problems);
    if (!problems.empty()) {
      EXPECT_NE(problems[0].find(c.mention), std::string::npos) << problems[0];
    }
  }
  fs::remove_all(root);
}

// The scanner itself: what it must find and what it must not.
TEST(NameScan, FindsLiteralsTheWayTheCompilerSeesThem) {
  const std::string source = R"src(
    auto a = "gfx/A.png";            // "gfx/InAComment.png"
    /* "gfx/InABlock.png"
       still in the block */ auto b = "gfx/" "Joined.png";
    char q = '"'; auto c = "sfx/touch";
    auto d = "say \"gfx/Quoted.png\"";
    auto e = R"x(gfx/Raw%d.png)x";
  )src";
  std::vector<std::string> found;
  std::vector<int> lines;
  for (const auto& lit : scanLiterals(source)) {
    // Drops the literal that starts with "say": it contains an asset name but is not one as a
    // whole.
    if (isAssetName(lit.value)) {
      found.push_back(lit.value);
      lines.push_back(lit.line);
    }
  }
  EXPECT_EQ(found, (std::vector<std::string>{"gfx/A.png", "gfx/Joined.png", "sfx/touch", "gfx/Raw%d.png"}));
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 7}));
}

TEST(NameScan, ExpandsConversions) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected; // nullptr: the arguments do not fit
  };
  // Arguments are strings even for %d, so "3" has to be read as a number for %02d to give "03",
  // and "x" is refused. Several conversions take their arguments in order, and an empty list does
  // not fit a format that needs one.
  const Case cases[] = {
      {"gfx/Tas%d.png", {"7"}, "gfx/Tas7.png"},
      {"gfx/Num%02d.png", {"3"}, "gfx/Num03.png"},
      {"gfx/MoreApps/%s.png", {"com.x.y"}, "gfx/MoreApps/com.x.y.png"},
      {"gfx/Head%c.png", {"B"}, "gfx/HeadB.png"},
      {"gfx/BG%dPart%d.png", {"2", "5"}, "gfx/BG2Part5.png"},
      {"gfx/Tas%d.png", {"x"}, nullptr},
      {"gfx/Tas%d.png", {}, nullptr},
  };
  for (const auto& c : cases) {
    std::string out;
    const bool ok = formatName(c.format, c.args, out);
    if (c.expected) {
      EXPECT_TRUE(ok) << c.format;
      EXPECT_EQ(out, c.expected);
    } else {
      EXPECT_FALSE(ok) << c.format;
    }
  }
  // A doubled percent sign stands for a plain one, so such a name is checked as a file and needs
  // no range.
  EXPECT_FALSE(hasConversion("gfx/100%%.png"));
  EXPECT_TRUE(hasConversion("sfx/%d"));
  EXPECT_EQ(fileOf("sfx/touch"), "sfx/touch.ogg");
  // Only the sound name gains an extension; a picture name without one stays as it is, which lets
  // check() go on to treat it as the start of a name.
  EXPECT_EQ(fileOf("gfx/Result0TryAgain"), "gfx/Result0TryAgain");
}
