// Whether there is a display for the player's window.
#pragma once

#include <string>

namespace desktop {

// Empty when there is a display to open the window on; else why not, in words for the person who
// started the player. Without one SDL would fall back to its offscreen driver and the game would run
// unseen until killed. A driver named in SDL_VIDEODRIVER is taken as chosen, offscreen included. On
// success the video system is started (the window opens on it; SDL_Quit stops it).
std::string displayProblem();

} // namespace desktop
