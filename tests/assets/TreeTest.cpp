// The generated tree as the game reads it: every picture is a PNG with alpha of the size its
// manifest row gives, the sheets hold the frame rectangles the scenes cut from them, what a
// child touches is big enough, the font is there, and generating again gives the same bytes.
#include "Manifest.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct PngInfo {
  bool ok = false;
  int w = 0, h = 0, colourType = -1;
};

PngInfo readPngHeader(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char b[33] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  PngInfo info;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || std::equal(sig, sig + 8, b) == false || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") {
    return info;
  }
  auto be = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  info.ok = true;
  info.w = be(16);
  info.h = be(20);
  info.colourType = b[25];
  return info;
}

std::vector<PictureRow> manifestRows() {
  return parsePictures(readFile(ASSETGEN_PICTURES), ASSETGEN_PICTURES, styleRules());
}

std::vector<unsigned char> bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(AssetTree, EveryPictureIsAnRgbaPngOfItsSize) {
  const fs::path root(AIRPORT_ASSET_DIR);
  for (const auto& row : manifestRows()) {
    const PngInfo info = readPngHeader(root / row.path);
    ASSERT_TRUE(info.ok) << row.path << " is missing or not a PNG";
    EXPECT_EQ(info.colourType, 6) << row.path << " has no alpha channel";
    EXPECT_EQ(info.w, row.size.w) << row.path;
    EXPECT_EQ(info.h, row.size.h) << row.path;
  }
}

// Pictures the scenes cut into frames, with the rectangle furthest from the top-left corner.
TEST(AssetTree, SheetsHoldTheFramesTheScenesCut) {
  struct Sheet {
    std::string path;
    int right, bottom; // the picture must reach at least this far
  };
  std::vector<Sheet> sheets = {
      {"gfx/AirRiak.png", 172, 68},           {"gfx/OmPabu.png", 440, 568},
      {"gfx/OmPabuSebel.png", 440, 568},      {"gfx/DetectorLampuHijau.png", 72, 36},
      {"gfx/DetectorLampuMerah.png", 72, 36}, {"gfx/Conveyor.png", 785, 492},
      {"gfx/ConveyorRail.png", 1024, 540},    {"gfx/TanggaBarang.png", 300, 150},
      {"gfx/OmTigoKepala.png", 332, 166},     {"gfx/SabukPengaman.png", 148, 62},
      {"gfx/TempatSampah.png", 296, 231},     {"gfx/LokerKanan.png", 620, 310},
      {"gfx/LokerKiri.png", 620, 310},        {"gfx/KursiPeganganKanan.png", 96, 57},
      {"gfx/KursiPeganganKiri.png", 96, 57},  {"gfx/KursiSandaran.png", 280, 158},
      {"gfx/TomasKepala1A.png", 1146, 1122},  {"gfx/TomasKepala1B.png", 1146, 1122},
      {"gfx/TomasKepala1C.png", 1146, 1122},  {"gfx/TomasKepala1D.png", 1146, 1122},
  };
  // Passenger sheets: 2 x 2 frames of each passenger's standing and seated frame sizes.
  const int standing[6][2] = {{168, 267}, {185, 291}, {168, 307}, {196, 267}, {284, 260}, {232, 272}};
  const int seated[6][2] = {{174, 246}, {222, 286}, {170, 278}, {190, 240}, {264, 230}, {212, 252}};
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 1);
    for (const char* kind : {"Idle1", "Senang1", "Marah1"}) {
      sheets.push_back({"gfx/Chara" + n + kind + ".png", 2 * standing[i][0], 2 * standing[i][1]});
    }
    for (const char* kind : {"DudukIdle", "DudukNgunyah"}) {
      sheets.push_back({"gfx/Chara" + n + kind + ".png", 2 * seated[i][0], 2 * seated[i][1]});
    }
  }
  const fs::path root(AIRPORT_ASSET_DIR);
  for (const auto& s : sheets) {
    const PngInfo info = readPngHeader(root / s.path);
    ASSERT_TRUE(info.ok) << s.path;
    EXPECT_GE(info.w, s.right) << s.path;
    EXPECT_GE(info.h, s.bottom) << s.path;
  }
}

TEST(AssetTree, WhatAChildTouchesIsAtLeast64Points) {
  for (const auto& row : manifestRows()) {
    if (!row.options.flag("touch") || row.options.flag("designsize")) {
      continue;
    }
    EXPECT_GE(row.frame.w, 64) << row.path << " (line " << row.line << ")";
    EXPECT_GE(row.frame.h, 64) << row.path << " (line " << row.line << ")";
  }
}

TEST(AssetTree, TheFontIsThereWithItsLicence) {
  const fs::path root(AIRPORT_ASSET_DIR);
  ASSERT_TRUE(fs::is_regular_file(root / "fonts" / "Dimbo.ttf"));
  EXPECT_GT(fs::file_size(root / "fonts" / "LICENSE-Dimbo.txt"), 1000u);
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Face(lib, (root / "fonts" / "Dimbo.ttf").c_str(), 0, &face), 0);
  if (face) {
    EXPECT_NE(FT_Get_Char_Index(face, 'A'), 0u) << "the font has no letters";
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
}

// Two runs give the same bytes: the tree is regenerated elsewhere and compared file by file. The
// second run gets a home directory nobody has used yet, the state a fresh build machine is in
// (spoken words once came out different there).
TEST(AssetTree, GeneratingAgainGivesTheSameBytes) {
  const fs::path root(AIRPORT_ASSET_DIR);
  const fs::path again = fs::temp_directory_path() / ("assetgen-again-" + std::to_string(::getpid()));
  const fs::path home = fs::temp_directory_path() / ("assetgen-home-" + std::to_string(::getpid()));
  fs::remove_all(again);
  fs::remove_all(home);
  fs::create_directories(home);
  const std::string cmd = "HOME=\"" + home.string() + "\" \"" + ASSETGEN_EXE + "\" --quiet --jobs 2 --pictures \"" +
                          ASSETGEN_PICTURES + "\" --sounds \"" + ASSETGEN_SOUNDS + "\" --font \"" + ASSETGEN_FONT +
                          "\" --font-licence \"" + ASSETGEN_FONT_LICENCE + "\" --out \"" + again.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(again)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    const fs::path rel = fs::relative(entry.path(), again);
    ++files;
    EXPECT_EQ(bytes(entry.path()), bytes(root / rel)) << rel << " differs between two runs";
  }
  EXPECT_GT(files, 500);
  fs::remove_all(again);
  fs::remove_all(home);
}
