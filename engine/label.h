// Text drawn with a TrueType font: measured with FreeType, optionally inside a box with horizontal
// and vertical alignment. The text colour is the node's colour.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
  std::string fontFile; // e.g. "fonts/Dimbo.ttf"
  float fontSize = 24;
  Size box; // (0, 0): as large as the text; width only: wraps at that width
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
};

// Lays text out and draws it into an alpha picture (white glyphs), once per text and style.
class FontLibrary {
public:
  FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // The size the text takes (the box where one is given); nothing when the font cannot be read.
  std::optional<Size> measure(const std::string& text, const TextStyle& style);
  // White text on transparent pixels, of the measured size.
  std::optional<Image> render(const std::string& text, const TextStyle& style);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class Label : public Node {
public:
  static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
  static Label* create(const std::string& text, const std::string& fontFile, float fontSize, Size box, HAlign hAlign,
                       VAlign vAlign);

  [[nodiscard]] NodeKind kind() const override { return NodeKind::Label; }
  void setString(const std::string& text);
  [[nodiscard]] const std::string& string() const { return text_; }
  void setDimensions(Size box);
  void setHorizontalAlignment(HAlign align);
  void setVerticalAlignment(VAlign align);
  [[nodiscard]] const TextStyle& style() const { return style_; }

  [[nodiscard]] const std::string* text() const override { return &text_; }
  void draw(DrawList& list, const Transform& toWorld) override;

protected:
  Label(std::string text, TextStyle style);

private:
  void relayout();
  std::string text_;
  TextStyle style_;
  Ptr<Texture> texture_;
  bool textureDirty_ = true;
};

} // namespace engine
