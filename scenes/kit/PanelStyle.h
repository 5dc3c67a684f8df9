// What differs between the result panels of the scenes: one row per scene, kept in the scene's own
// file and given to kit::ActivityScene (ActivityScene.h), which builds the panel (ResultPanel.h)
// from it.
#pragma once

#include "core/SceneBase.h"
#include "engine/geometry.h"

namespace kit {

struct PanelStyle {
  // Drawing order: the overlay sits below the panel, the buttons above it.
  int panelZ = 5;
  int overlayZ = 4;
  int menuZ = 5;
  // Where Continue leads (nullptr: nowhere, the press only clicks) and what it does to the music,
  // for a scene that is no station of the trip: a station's Continue goes on where the trip
  // (core/Trip.h) says. Back-to-map always leads to "SceneMap" with the main theme.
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

} // namespace kit
