/*
 * Turns manifest rows into cairo surfaces: a row's style name picks an entry from one shared
 * table, and that entry's draw function runs once per frame. The style families fill the table on
 * first use, and later calls reuse it. A Catalogue travels along so that a draw function can look
 * up other rows by path.
 */
#include "Pictures.h"

#include <stdexcept>
#include <vector>

namespace assetgen {

const StyleTable& styles() {
  static const StyleTable table = [] {
    StyleTable t;
    addSceneStyles(t);
    addPeopleStyles(t);
    addThingStyles(t);
    addUiStyles(t);
    addVehicleStyles(t);
    return t;
  }();
  return table;
}

std::map<std::string, StyleRule> styleRules() {
  std::map<std::string, StyleRule> rules;
  for (const auto& [name, style] : styles()) {
    rules[name] = style.rule;
  }
  return rules;
}

Catalogue::Catalogue(const std::vector<PictureRow>& rows) {
  for (const auto& row : rows) {
    // Keeps a pointer into the caller's vector, which must outlive the catalogue and not
    // reallocate. If a path occurs twice, the later row wins.
    byPath_[row.path] = &row;
  }
}

const PictureRow* Catalogue::find(const std::string& path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? nullptr : it->second;
}

cairo_surface_t* renderPicture(const PictureRow& row, const Fonts& fonts, const Catalogue& catalogue) {
  const auto& table = styles();
  auto style = table.find(row.style);
  if (style == table.end()) {
    throw std::runtime_error("line " + std::to_string(row.line) + ": unknown style '" + row.style + "'");
  }
  // `box=X,Y,W,H`: the style draws into that part of each frame and leaves the rest clear, so
  // that a picture at a fixed position shows its drawing higher, lower or aside of it.
  double boxX = 0, boxY = 0, boxW = row.frame.w, boxH = row.frame.h;
  if (row.options.has("box")) {
    const std::vector<double> box = row.options.numbers("box");
    // Touching the frame's edge is allowed: in a 200x100 frame 150,0,50,100 passes, but
    // 150,0,60,100 throws since 150 + 60 > 200.
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0 || box[0] < 0 || box[1] < 0 || box[0] + box[2] > row.frame.w ||
        box[1] + box[3] > row.frame.h) {
      throw std::runtime_error("line " + std::to_string(row.line) + ": box=X,Y,W,H must lie within the " +
                               std::to_string(row.frame.w) + "x" + std::to_string(row.frame.h) + " frame");
    }
    boxX = box[0];
    boxY = box[1];
    boxW = box[2];
    boxH = box[3];
  }
  OwnedSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.size.w, row.size.h));
  OwnedContext context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  for (int r = 0; r < row.rows; ++r) {
    for (int c = 0; c < row.columns; ++c) {
      cairo_save(cr);
      cairo_translate(cr, c * row.frame.w + boxX, r * row.frame.h + boxY);
      cairo_rectangle(cr, 0, 0, boxW, boxH);
      cairo_clip(cr);
      cairo_new_path(cr);
      // The style gets the box's size as its w and h. With 4 columns, row 1, column 2 is frame 6.
      DrawContext ctx{cr, row, fonts, catalogue, r * row.columns + c, boxW, boxH};
      style->second.draw(ctx);
      cairo_restore(cr);
    }
  }
  // A cairo context keeps its first error, so one check covers all frames; it must be read before
  // the reset drops the context.
  const cairo_status_t status = cairo_status(cr);
  context.reset();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("line " + std::to_string(row.line) + ": drawing " + row.path +
                             " failed: " + cairo_status_to_string(status));
  }
  cairo_surface_flush(surface.get());
  return surface.release();
}

} // namespace assetgen
