// The panel that ends an activity: a dark overlay fades in, a panel with the passengers and a word
// of praise drops in from above between two turning glows, and a Continue button pops up. The
// Back-to-map button in the top-left corner is there the whole time.
//
// A `PanelStyle` row (PanelStyle.h; each scene keeps its own) holds what differs between scenes;
// `ResultPanel` builds the nodes and runs their animations. `kit::ActivityScene` (ActivityScene.h)
// puts both into a scene with the operations `result()`, `ButtonBackMapCallback`,
// `ButtonContinuCallback` and the back key; scenes rarely touch this class directly.
//
// Nodes, at the scene's z values (`panelZ`, `overlayZ`, `menuZ`):
//   first glow "gfx/Glow1.png", second glow "gfx/Glow2.png"  (512, 384), scale 0
//   panel "gfx/PanelResult.png"                               (512, 1084), above the screen
//   characters picture (`charactersPicture`)                 `charactersFrom`, above the screen
//   praise picture (empty, or `praiseFirstPicture`)           (512, 844), above the screen
//   dark overlay: black colour layer, alpha 150               opacity 0
//   Back-to-map button "gfx/ButtonBackMap1.png" / "2.png"     (75, 705), scale 0 until popped
//   Continue button "gfx/ButtonContinue.png" / "2.png"        (512, 265), hidden, scale 0
//   button menu at (0, 0): the scene's extra buttons, then Back-to-map, then Continue
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "scenes/kit/PanelStyle.h"

namespace kit {

// The five praise pictures result() draws from.
inline constexpr const char* kPraisePictures[5] = {"gfx/Result1YouDidIt.png", "gfx/Result2GoodJob.png",
                                                   "gfx/Result3NiceJob.png", "gfx/Result4Great.png",
                                                   "gfx/Result5Excellent.png"};

class ResultPanel {
public:
  static constexpr engine::Vec2 kBackMapPosition{75, 705};
  static constexpr engine::Vec2 kContinuePosition{512, 265};
  static constexpr engine::Vec2 kGlowPosition{512, 384};
  static constexpr engine::Vec2 kPanelFrom{512, 1084};
  static constexpr engine::Vec2 kPanelTo{512, 384};
  static constexpr engine::Vec2 kPraiseFrom{512, 844};
  static constexpr std::uint8_t kOverlayOpacity = 150;

  explicit ResultPanel(const PanelStyle& style) : style_(style) {}

  [[nodiscard]] const PanelStyle& style() const { return style_; }

  // --- layout, called by the scene where its order of addition puts them ---------------------
  // The glows, the panel, the characters and the praise picture, at panelZ (nothing without a
  // panel).
  void addPictures(engine::Node* layer);
  // The dark overlay at overlayZ (nothing without a panel).
  void addOverlay(engine::Node* layer);
  // Makes the two buttons (Continue only with a panel) and adds the menu at menuZ holding `before`,
  // Back-to-map, Continue and `after`, in that order.
  engine::Menu* addMenu(engine::Node* layer, engine::MenuItem::Callback backMap, engine::MenuItem::Callback next,
                        const std::vector<engine::MenuItem*>& before = {},
                        const std::vector<engine::MenuItem*>& after = {});

  // --- the opening ---------------------------------------------------------------------------
  // Back-to-map to scale 0, then after the style's delay to scale 1 in 0.5 s.
  void popBackMapButton();

  // --- result() ------------------------------------------------------------------------------
  // Row getRandom(0, 4) of the praise table.
  [[nodiscard]] static std::string randomPraise();
  // The praise sprite is re-initialised from the picture.
  void setPraise(const std::string& picture);
  // Shows Continue and starts, all at once: the overlay fading to 150 in 0.5 s; after 0.5 s the
  // panel, the characters and the praise moving to their places in 0.5 s (ease-back-out); after
  // 1 s Continue scaling to 1 in 0.5 s; after 0.5 s the glows scaling to 1 in 0.5 s; the glows
  // turning by -360 and +360 degrees every 5 s forever. The panel is in place 1 s after this call.
  void drop();

  [[nodiscard]] engine::Sprite* firstGlow() const { return glow1_; }
  [[nodiscard]] engine::Sprite* secondGlow() const { return glow2_; }
  [[nodiscard]] engine::Sprite* panel() const { return panel_; }
  [[nodiscard]] engine::Sprite* characters() const { return characters_; }
  [[nodiscard]] engine::Sprite* praise() const { return praise_; }
  [[nodiscard]] engine::ColorLayer* overlay() const { return overlay_; }
  [[nodiscard]] engine::ImageButton* backMapButton() const { return backMap_; }
  [[nodiscard]] engine::ImageButton* continueButton() const { return continue_; }
  [[nodiscard]] engine::Menu* menu() const { return menu_; }

private:
  PanelStyle style_;
  engine::Sprite* glow1_ = nullptr;
  engine::Sprite* glow2_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::Sprite* characters_ = nullptr;
  engine::Sprite* praise_ = nullptr;
  engine::ColorLayer* overlay_ = nullptr;
  engine::ImageButton* backMap_ = nullptr;
  engine::ImageButton* continue_ = nullptr;
  engine::Menu* menu_ = nullptr;
};

} // namespace kit
