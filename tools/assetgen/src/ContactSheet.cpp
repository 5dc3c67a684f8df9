/*
 * Draws one overview PNG for each folder of pictures, with a titled grid of thumbnails captioned
 * by file name and size. Rows are first grouped by parent folder, then each group is laid out,
 * drawn and written in turn. A picture that can't be loaded gets a red label in its cell and the
 * sheet carries on.
 */
#include "ContactSheet.h"
#include "Draw.h"
#include "Png.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {

void writeContactSheets(const std::vector<PictureRow>& rows, const std::string& assetRoot, const std::string& outDir,
                        const std::string& fontPath) {
  // Holds pointers into rows, which therefore must outlive the map; within a folder the pictures
  // keep their order from rows.
  std::map<std::string, std::vector<const PictureRow*>> folders;
  for (const auto& row : rows) {
    folders[fs::path(row.path).parent_path().string()].push_back(&row);
  }
  fs::create_directories(outDir);
  const Fonts fonts(fontPath);
  const int cellW = 220, thumbH = 150, cellH = thumbH + 40, columns = 8;
  for (const auto& [folder, list] : folders) {
    const int count = static_cast<int>(list.size());
    // Rounds up, so 9 pictures take 2 lines of 8 columns. The sheet is then 8 x 220 = 1760 wide
    // and 2 x 190 + 50 = 430 high, the 50 being the title strip.
    const int sheetRows = (count + columns - 1) / columns;
    const int width = cellW * std::min(columns, count), height = cellH * sheetRows + 50;
    const OwnedSurface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    OwnedContext context(cairo_create(sheet.get()));
    cairo_t* cr = context.get();
    setColour(cr, colour("#f4f4f8"));
    cairo_paint(cr);
    text(cr, fonts, folder + " (" + std::to_string(count) + " pictures)", width / 2.0, 25,
         {26, colour("navy"), {}, 0, width - 20.0});
    for (int i = 0; i < count; ++i) {
      const PictureRow& row = *list[static_cast<size_t>(i)];
      const int column = i % columns, line = i / columns;
      const double x = column * cellW, y = 50 + line * cellH;
      // A checkerboard behind each picture shows its transparent parts.
      for (int cy = 0; cy < thumbH; cy += 10) {
        for (int cx = 0; cx < cellW - 10; cx += 10) {
          cairo_rectangle(cr, x + 5 + cx, y + cy, 10, 10);
          setColour(cr, ((cx + cy) / 10) % 2 ? colour("#d8d8e0") : colour("#ffffff"));
          cairo_fill(cr);
        }
      }
      const std::string file = (fs::path(assetRoot) / row.path).string();
      const OwnedSurface owned(cairo_image_surface_create_from_png(file.c_str()));
      cairo_surface_t* pic = owned.get();
      // Cairo reports a failed load through the surface's status, not a null pointer.
      if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
        const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
        // Shrinks to fit 210 x 150 but never enlarges: a 420 x 100 picture gets min(0.5, 1.5, 1) =
        // 0.5.
        const double s = std::min({(cellW - 10) / pw, thumbH / ph, 1.0});
        // Save and restore keep this picture's offset and scale from affecting the captions and
        // later cells.
        cairo_save(cr);
        cairo_translate(cr, x + 5 + (cellW - 10 - pw * s) / 2, y + (thumbH - ph * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
      } else {
        text(cr, fonts, "missing", x + cellW / 2.0, y + thumbH / 2.0, {20, colour("red"), {}, 0, 0});
      }
      const std::string name = fs::path(row.path).filename().string();
      text(cr, fonts, name, x + cellW / 2.0, y + thumbH + 12, {13, colour("black"), {}, 0, cellW - 8.0});
      // The size comes from the row, so missing pictures show it too; the grid follows only when
      // there are several frames.
      text(cr, fonts,
           std::to_string(row.size.w) + "x" + std::to_string(row.size.h) +
               (row.frameCount() > 1 ? "  " + std::to_string(row.columns) + "x" + std::to_string(row.rows) : ""),
           x + cellW / 2.0, y + thumbH + 30, {11, colour("grey"), {}, 0, cellW - 8.0});
    }
    context.reset();
    std::string name = folder;
    // Flattens the folder path into one file name: a/b becomes a-b.png, directly in outDir.
    std::replace(name.begin(), name.end(), '/', '-');
    writePng(sheet.get(), (fs::path(outDir) / (name + ".png")).string());
  }
}

} // namespace assetgen
