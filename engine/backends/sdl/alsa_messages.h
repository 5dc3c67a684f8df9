// ALSA's own error lines: on a machine without a sound device, opening SDL's ALSA driver makes
// libasound print eight lines of its configuration's failures on stderr, which tell a person
// nothing the game's one line ("no sound device ...; the game runs silent") does not.
#pragma once

namespace engine::sdl {

// Sends libasound's error lines nowhere, for as long as the process runs. Call it before SDL's audio
// starts; it does nothing where libasound is not there (or in a browser).
void quietAlsaMessages();

} // namespace engine::sdl
