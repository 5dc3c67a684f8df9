// Drawing pictures from manifest rows: the style table and the frame loop.
#pragma once

#include "Draw.h"
#include "Manifest.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class Catalogue;

// What a style function gets: a cairo context whose origin is the top-left corner of the frame
// being drawn (clipped to it), the frame's size and index, and the row's options.
struct DrawContext {
  cairo_t* cr;
  const PictureRow& row;
  const Fonts& fonts;
  const Catalogue& catalogue;
  int frame; // 0-based, in reading order: left to right, then top to bottom
  double w;  // frame width
  double h;  // frame height

  const Options& opt() const { return row.options; }
  bool has(const std::string& key) const { return row.options.has(key); }
  bool flag(const std::string& key) const { return row.options.flag(key); }
  Rgba colourOpt(const std::string& key, const std::string& fallback) const {
    return colour(row.options.str(key, fallback));
  }
  std::string str(const std::string& key, const std::string& fallback = "") const {
    return row.options.str(key, fallback);
  }
  int integer(const std::string& key, int fallback = 0) const { return row.options.integer(key, fallback); }
  double num(const std::string& key, double fallback = 0) const { return row.options.num(key, fallback); }
};

using StyleFn = std::function<void(DrawContext&)>;

struct Style {
  StyleRule rule;
  StyleFn draw;
};

using StyleTable = std::map<std::string, Style>;

const StyleTable& styles();
std::map<std::string, StyleRule> styleRules();

// Every row by path, so that a picture can be drawn from another one (a question picture of
// the parental gate shows the silhouette of its answer picture, drawn by the same code).
class Catalogue {
public:
  explicit Catalogue(const std::vector<PictureRow>& rows);
  const PictureRow* find(const std::string& path) const;

private:
  std::map<std::string, const PictureRow*> byPath_;
};

// Renders a whole picture (all frames). The caller owns the returned surface.
cairo_surface_t* renderPicture(const PictureRow& row, const Fonts& fonts, const Catalogue& catalogue);

// Style families register themselves here.
void addSceneStyles(StyleTable& table);
void addPeopleStyles(StyleTable& table);
void addThingStyles(StyleTable& table);
void addUiStyles(StyleTable& table);
void addVehicleStyles(StyleTable& table);

} // namespace assetgen
