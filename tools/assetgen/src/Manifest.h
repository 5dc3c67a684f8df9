// The two manifests the generator reads: pictures (one row per file, with its size, frame grid,
// style and options) and sounds (one row per sound, with its kind and options).
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// A manifest error names the file and line so that whoever edits the manifest finds the row.
class ManifestError : public std::runtime_error {
public:
  ManifestError(const std::string& file, int line, const std::string& reason);
  int line() const { return line_; }

private:
  int line_;
};

struct Size {
  int w = 0;
  int h = 0;
};

struct Options {
  std::map<std::string, std::string> values;

  bool has(const std::string& key) const { return values.count(key) != 0; }
  std::string str(const std::string& key, const std::string& fallback = "") const;
  double num(const std::string& key, double fallback = 0.0) const;
  int integer(const std::string& key, int fallback = 0) const;
  // A comma-separated list of numbers ("118,252,427"); throws std::invalid_argument for a
  // value that is not one.
  std::vector<double> numbers(const std::string& key) const;
  bool flag(const std::string& key) const { return integer(key, 0) != 0; }
};

struct PictureRow {
  int line = 0;
  std::string path; // relative to the asset root, e.g. "gfx/BG.png"
  Size size;        // whole picture in pixels (= design points)
  int columns = 1;  // frame grid
  int rows = 1;
  Size frame; // size of one frame; frames are cut from the top-left corner
  std::string style;
  Options options;

  int frameCount() const { return columns * rows; }
};

struct SoundRow {
  int line = 0;
  std::string name; // without extension, e.g. "sfx/touch"; the file is name + ".ogg"
  std::string kind;
  Options options;
};

// Splits a manifest line into fields: whitespace separates them, double quotes keep spaces
// inside one value (key="two words"), '#' outside quotes starts a comment.
std::vector<std::string> splitFields(const std::string& line, const std::string& file, int lineNo);

// Parses a picture manifest. knownStyle tells which styles exist and which option keys each
// requires; a row that breaks a rule throws ManifestError with its line.
struct StyleRule {
  std::vector<std::string> required;
};
std::vector<PictureRow> parsePictures(const std::string& text, const std::string& file,
                                      const std::map<std::string, StyleRule>& styles);

std::vector<SoundRow> parseSounds(const std::string& text, const std::string& file,
                                  const std::map<std::string, StyleRule>& kinds);

std::string readFile(const std::string& path);

} // namespace assetgen
