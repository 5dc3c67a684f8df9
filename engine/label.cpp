/*
 * Turns UTF-8 text into a picture with FreeType and draws it as one tinted quad. FontLibrary opens
 * a font on first use and keeps it; measuring and rendering share one layout, so a label's size
 * and its pixels agree on the line breaks. A label measures itself when its text or box changes
 * but only marks its picture stale, and the next draw renders it. The pixel size is state held by
 * the face, so face() has to run before advance() or layout().
 */
#include "engine/label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <tuple>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 gives 3, then
// (3 << 6) | 0x29 = 0xE9. A bad or cut-off sequence becomes U+FFFD and skips only its first byte,
// so the bytes after it are read afresh and the loop still moves on.
std::vector<char32_t> decodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      ++i;
      out.push_back(0xFFFD);
      continue;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const std::size_t at = i + static_cast<std::size_t>(k);
      if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    out.push_back(valid ? cp : 0xFFFD);
    i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

struct Line {
  std::vector<char32_t> glyphs;
  float width = 0;
};

} // namespace

struct FontLibrary::Impl {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;
  // Each face reads from its file's bytes, kept here as long as the face lives.
  std::map<std::string, std::vector<std::uint8_t>> fontBytes;
  // Fonts that would not load: later calls give up at once and do not read the file again.
  std::map<std::string, bool> failed;
  // The pixel size each face is set to, so that it is set again only when it changes.
  std::map<FT_Face, FT_UInt> pixelsOf;
  // Advances by face, pixel size and character: measuring a label loads no glyph twice.
  std::map<std::tuple<FT_Face, FT_UInt, char32_t>, float> advances;

  FT_Face face(const std::string& fontFile, float size) {
    if (library == nullptr || failed.count(fontFile) != 0) {
      return nullptr;
    }
    auto it = faces.find(fontFile);
    if (it == faces.end()) {
      std::string why;
      FT_Face f = load(fontFile, why);
      if (f == nullptr) {
        failed[fontFile] = true;
        log::warnOnce("font:" + fontFile, "cannot load font " + fontFile + " (" + why + "); its labels show nothing");
        return nullptr;
      }
      it = faces.emplace(fontFile, f).first;
    }
    // Whole pixels and at least one: 23.6 becomes 24, and 0.3 becomes 1 rather than 0.
    const auto pixels = static_cast<FT_UInt>(std::max(1.0f, std::round(size)));
    auto set = pixelsOf.find(it->second);
    if (set == pixelsOf.end() || set->second != pixels) {
      FT_Set_Pixel_Sizes(it->second, 0, pixels);
      pixelsOf[it->second] = pixels;
    }
    return it->second;
  }

  // Read by the engine rather than opened by FreeType, which would wait for good on a named pipe.
  FT_Face load(const std::string& fontFile, std::string& why) {
    auto bytes = files().read(fontFile, &why);
    if (!bytes || bytes->empty()) {
      why = bytes ? "an empty file" : why;
      return nullptr;
    }
    FT_Face f = nullptr;
    why = "not a font FreeType reads";
    try {
      // FreeType does not copy the bytes, so they go into the map first and the face is opened on
      // the stored vector, whose buffer stays put when other fonts are added.
      const auto& kept = fontBytes[fontFile] = std::move(*bytes);
      if (FT_New_Memory_Face(library, kept.data(), static_cast<FT_Long>(kept.size()), 0, &f) == 0) {
        return f;
      }
    } catch (const std::bad_alloc&) {
      why = "not enough memory";
    }
    fontBytes.erase(fontFile);
    return nullptr;
  }

  // Needs the size face() has set, which is part of the key. FreeType counts in 1/64 pixel, so 832
  // means 13 pixels. A character that cannot be loaded is 0 wide, and that is remembered too.
  float advance(FT_Face f, char32_t c) {
    const auto key = std::make_tuple(f, pixelsOf[f], c);
    auto known = advances.find(key);
    if (known != advances.end()) {
      return known->second;
    }
    float width = 0;
    if (FT_Load_Char(f, c, FT_LOAD_DEFAULT) == 0) {
      width = static_cast<float>(f->glyph->advance.x) / 64.0f;
    }
    advances.emplace(key, width);
    return width;
  }

  // Starts with one line, so empty text is still one line high. A wrapWidth of 0 or less breaks
  // only at newlines. A character wider than the box is still placed when its line is empty, as
  // there is nothing to break before it.
  std::vector<Line> layout(FT_Face f, const std::string& text, float wrapWidth) {
    std::vector<Line> lines(1);
    for (char32_t c : decodeUtf8(text)) {
      if (c == '\n') {
        lines.emplace_back();
        continue;
      }
      const float w = advance(f, c);
      Line& line = lines.back();
      if (wrapWidth > 0 && line.width + w > wrapWidth && !line.glyphs.empty()) {
        // Break at the last space when there is one, else before this character.
        auto space = std::find(line.glyphs.rbegin(), line.glyphs.rend(), U' ');
        Line next;
        if (space != line.glyphs.rend() && c != U' ') {
          // base() points just past the space. With "ab cd" on the line and "e" to come, cut is 3:
          // "cd" moves down, "ab" stays and the space between them goes.
          const auto cut = space.base();
          next.glyphs.assign(cut, line.glyphs.end());
          line.glyphs.erase(cut - 1, line.glyphs.end());
        }
        line.width = 0;
        for (char32_t g : line.glyphs) {
          line.width += advance(f, g);
        }
        for (char32_t g : next.glyphs) {
          next.width += advance(f, g);
        }
        // This may move the lines in memory, so `line` must not be used after it.
        lines.push_back(std::move(next));
        // A space that does not fit is dropped, so that the new line does not begin with it.
        if (c == U' ') {
          continue;
        }
      }
      lines.back().glyphs.push_back(c);
      lines.back().width += w;
    }
    return lines;
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    log::error("cannot start FreeType; labels show nothing");
  }
}

// Faces are closed before their library, and while the font bytes they read still exist: impl_ is
// freed after this body.
FontLibrary::~FontLibrary() {
  for (auto& [name, face] : impl_->faces) {
    FT_Done_Face(face);
  }
  if (impl_->library != nullptr) {
    FT_Done_FreeType(impl_->library);
  }
}

// The widest line by the line height times the number of lines, rounded up: widths of 61.5 and 40
// give 62. Each box side above 0 replaces its own measure only, so a box of (200, 0) is 200 wide
// and as high as its lines.
std::optional<Size> FontLibrary::measure(const std::string& text, const TextStyle& style) {
  FT_Face f = impl_->face(style.fontFile, style.fontSize);
  if (f == nullptr) {
    return std::nullopt;
  }
  const auto lines = impl_->layout(f, text, style.box.width);
  float width = 0;
  for (const Line& line : lines) {
    width = std::max(width, line.width);
  }
  const float lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
  Size measured{std::ceil(width), std::ceil(lineHeight * static_cast<float>(lines.size()))};
  if (style.box.width > 0) {
    measured.width = style.box.width;
  }
  if (style.box.height > 0) {
    measured.height = style.box.height;
  }
  return measured;
}

std::optional<Image> FontLibrary::render(const std::string& text, const TextStyle& style) {
  const auto size = measure(text, style);
  FT_Face f = impl_->face(style.fontFile, style.fontSize);
  if (!size || f == nullptr) {
    return std::nullopt;
  }
  Image image;
  // Empty text measures 0 wide, but the picture keeps at least one pixel each way.
  image.width = std::max(1, static_cast<int>(size->width));
  image.height = std::max(1, static_cast<int>(size->height));
  image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  }
  const auto lines = impl_->layout(f, text, style.box.width);
  const float lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
  const float ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // In a picture 100 high, two lines of 29 make a block of 58, so top is 21 when centred and 42 at
  // the bottom. A block taller than the picture makes top negative there, and the rows outside are
  // skipped below.
  float top = 0;
  if (style.vAlign == VAlign::Center) {
    top = (static_cast<float>(image.height) - blockHeight) / 2;
  } else if (style.vAlign == VAlign::Bottom) {
    top = static_cast<float>(image.height) - blockHeight;
  }
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float x = 0;
    if (style.hAlign == HAlign::Center) {
      x = (static_cast<float>(image.width) - line.width) / 2;
    } else if (style.hAlign == HAlign::Right) {
      x = static_cast<float>(image.width) - line.width;
    }
    const float baseline = top + lineHeight * static_cast<float>(n) + ascender;
    for (char32_t c : line.glyphs) {
      // A skipped glyph does not move x, which matches the zero width advance() gives it.
      if (FT_Load_Char(f, c, FT_LOAD_RENDER) != 0) {
        continue;
      }
      const FT_GlyphSlot g = f->glyph;
      // bitmap_left runs right from the pen, but bitmap_top runs up from the baseline while rows
      // count down, hence the minus.
      const int originX = static_cast<int>(std::lround(x)) + g->bitmap_left;
      const int originY = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
      for (unsigned row = 0; row < g->bitmap.rows; ++row) {
        const int py = originY + static_cast<int>(row);
        if (py < 0 || py >= image.height) {
          continue;
        }
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          const int px = originX + static_cast<int>(col);
          if (px < 0 || px >= image.width) {
            continue;
          }
          const std::uint8_t coverage = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
          std::uint8_t& alpha = image.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) +
                                            static_cast<std::size_t>(px)) *
                                               4 +
                                           3];
          // Where glyph boxes overlap the higher coverage stays, so the empty corner of one letter
          // does not erase its neighbour.
          alpha = std::max(alpha, coverage);
        }
      }
      x += static_cast<float>(g->advance.x) / 64.0f;
    }
  }
  return image;
}

Label::Label(std::string text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {
  setAnchorPoint({0.5f, 0.5f});
  relayout();
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
  auto* label = new Label(text, {fontFile, fontSize, {}, HAlign::Center, VAlign::Center});
  label->autorelease();
  return label;
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size box, HAlign hAlign,
                     VAlign vAlign) {
  auto* label = new Label(text, {fontFile, fontSize, box, hAlign, vAlign});
  label->autorelease();
  return label;
}

void Label::relayout() {
  const auto size = fonts().measure(text_, style_);
  if (size) {
    setContentSize(*size);
  } else {
    // Without a usable font the label takes its box, with 0 for a side the box leaves open.
    setContentSize({style_.box.width > 0 ? style_.box.width : 0, style_.box.height > 0 ? style_.box.height : 0});
  }
  textureDirty_ = true;
}

void Label::setString(const std::string& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  relayout();
}

void Label::setDimensions(Size box) {
  style_.box = box;
  relayout();
}

// Alignment moves the lines inside the picture without changing its size, so nothing is measured
// again.
void Label::setHorizontalAlignment(HAlign align) {
  style_.hAlign = align;
  textureDirty_ = true;
}

void Label::setVerticalAlignment(VAlign align) {
  style_.vAlign = align;
  textureDirty_ = true;
}

void Label::draw(DrawList& list, const Transform& toWorld) {
  if (textureDirty_) {
    // Cleared before rendering, so a font that fails is not tried again on each frame; the label
    // stays blank until a change sets the flag.
    textureDirty_ = false;
    texture_.reset();
    if (auto image = fonts().render(text_, style_)) {
      const std::string text = text_;
      const TextStyle style = style_;
      // The function holds its own copies, so it can draw this same picture after the label has
      // changed or gone.
      texture_ = textureCache().createFromImage("label:" + text_, *image,
                                                [text, style] { return fonts().render(text, style); });
    }
  }
  if (!texture_) {
    return;
  }
  const Color3B c = color();
  Vertex quad[4];
  makeQuad(quad, toWorld, texture_->size().width, texture_->size().height, 0, 0, 1, 1, {c.r, c.g, c.b, opacity()});
  list.addQuad(texture_.get(), BlendMode::Normal, quad);
}

} // namespace engine
