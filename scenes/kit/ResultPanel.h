// The panel that ends an activity: a dark overlay fades in, a panel with the passengers and a word
// of praise drops in from above between two turning glows, and a Continue button pops up. The
// Back-to-map button in the top-left corner is there the whole time.
//
// One `PanelStyle` row per scene holds what differs between scenes (the rows are at the end of this
// file); `ResultPanel` builds the nodes and runs their animations. `kit::ActivityScene`
// (ActivityScene.h) puts both into a scene with the operations `result()`,
// `ButtonBackMapCallback`, `ButtonContinuCallback` and the back key; scenes rarely touch this class
// directly.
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

#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace kit {

struct PanelStyle {
  // Drawing order: the overlay sits below the panel, the buttons above it.
  int panelZ = 5;
  int overlayZ = 4;
  int menuZ = 5;
  // Where Continue leads (nullptr: nowhere, the press only clicks) and what it does to the music.
  // Back-to-map always leads to "SceneMap" with the main theme.
  const char* continueScene = nullptr;
  MusicOnLeave continueMusic = MusicOnLeave::Keep;
  // The Back-to-map button pops (scale 0 to 1 in 0.5 s) this long after the opening starts.
  float backMapPopDelay = 0.2f;
  bool backMapPopEases = true; // with ease-back-out
  // False: the scene has no panel, only the Back-to-map button (the luggage scanner).
  bool hasPanel = true;
  // Activities freeze while the panel drops in and thaw 1 s later; the side games leave their
  // freeze flag and running actions alone.
  bool freezes = true;
  // The panel's halt stops every sound effect first (before the scene's own halt).
  bool haltStopsEffects = false;
  // The Continue button becomes visible this long after result() (it is at scale 0 until then
  // anyway when it pops).
  float continueShowDelay = 0;
  // Continue scales from 0 to 1 between 1.0 s and 1.5 s after result(); false: it appears at full
  // size when shown.
  bool continuePops = true;
  // Once the panel shows, the back key acts as Continue; false: it always acts as Back-to-map.
  bool backKeyContinues = true;
  const char* charactersPicture = "gfx/CharaKomplit.png";
  engine::Vec2 charactersFrom{512, 970};
  engine::Vec2 charactersTo{512, 470};
  engine::Vec2 praiseTo{512, 344};
  // The picture the praise sprite is made from before result() gives it one (nullptr: empty).
  const char* praiseFirstPicture = nullptr;
};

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

// Each scene's row of the panel table. Halts that are more than stopping the effects are the
// scene's own (ActivityScene::haltForResult).
namespace panels {
inline constexpr PanelStyle kSceneBermain1{.panelZ = 15, .overlayZ = 9, .menuZ = 15, .continueScene = "SceneBermain2"};
inline constexpr PanelStyle kSceneBermain2{
    .panelZ = 5, .overlayZ = 4, .menuZ = 5, .continueScene = "SceneBermain3a", .haltStopsEffects = true};
inline constexpr PanelStyle kSceneBermain3a{.panelZ = 1, .overlayZ = 1, .menuZ = 1, .hasPanel = false};
// Its back key before the panel goes back to the luggage scanner: the scene overrides keyBackClicked.
inline constexpr PanelStyle kSceneBermain3b{.panelZ = 5, .overlayZ = 4, .menuZ = 5, .continueScene = "SceneBermain4"};
inline constexpr PanelStyle kSceneBermain4{.panelZ = 5, .overlayZ = 4, .menuZ = 5, .continueScene = "SceneBermain5"};
inline constexpr PanelStyle kSceneBermain5{
    .panelZ = 5, .overlayZ = 4, .menuZ = 5, .continueScene = "SceneBermain6", .backMapPopDelay = 0.5f};
inline constexpr PanelStyle kSceneBermain6{.panelZ = 5, .overlayZ = 4, .menuZ = 5, .continueScene = "SceneBermain7"};
inline constexpr PanelStyle kSceneBermain7{
    .panelZ = 15, .overlayZ = 9, .menuZ = 15, .continueScene = "SceneBermain8", .haltStopsEffects = true};
inline constexpr PanelStyle kSceneBermain8{
    .panelZ = 15, .overlayZ = 10, .menuZ = 15, .continueScene = "SceneBermain9", .haltStopsEffects = true};
inline constexpr PanelStyle kSceneBermain9{.panelZ = 15,
                                           .overlayZ = 9,
                                           .menuZ = 15,
                                           .continueScene = "SceneDialogCleaning",
                                           .continueMusic = MusicOnLeave::StopThenMain};
// The side games: the panel drops in while the game goes on, Continue shows after 1 s.
inline constexpr PanelStyle kSceneMiniGame1a{.panelZ = 15,
                                             .overlayZ = 9,
                                             .menuZ = 15,
                                             .continueScene = "SceneMiniGame1b",
                                             .freezes = false,
                                             .haltStopsEffects = true,
                                             .continueShowDelay = 1};
inline constexpr PanelStyle kSceneMiniGame1b{.panelZ = 15,
                                             .overlayZ = 9,
                                             .menuZ = 15,
                                             .continueScene = "SceneMiniGame1c",
                                             .freezes = false,
                                             .continueShowDelay = 1};
inline constexpr PanelStyle kSceneMiniGame1c{.panelZ = 15,
                                             .overlayZ = 9,
                                             .menuZ = 15,
                                             .continueScene = "SceneMiniGame3",
                                             .freezes = false,
                                             .continueShowDelay = 1};
inline constexpr PanelStyle kSceneMiniGame3{.panelZ = 15,
                                            .overlayZ = 9,
                                            .menuZ = 15,
                                            .continueScene = "SceneMiniGame4",
                                            .backMapPopEases = false,
                                            .freezes = false,
                                            .continueShowDelay = 1,
                                            .praiseFirstPicture = "gfx/Area2Benda4.png"};
// The flight game chooses its praise by distance and plays its own sounds (override resultPraise and
// playResultSounds); its back key always goes back to the map.
inline constexpr PanelStyle kSceneMiniGame4{.panelZ = 15,
                                            .overlayZ = 9,
                                            .menuZ = 15,
                                            .continueScene = "SceneMiniGame2",
                                            .freezes = false,
                                            .continueShowDelay = 1,
                                            .continuePops = false,
                                            .backKeyContinues = false,
                                            .charactersPicture = "gfx/Chara1B.png",
                                            .charactersFrom = {375, 970},
                                            .charactersTo = {375, 384},
                                            .praiseTo = {512, 519}};
} // namespace panels

} // namespace kit
