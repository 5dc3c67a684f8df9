// What every host tells the engine about the app it runs; the engine itself knows no app.
#pragma once

namespace hosts {

// The name the engine's lines on stderr (and the Android log's tag) start with.
inline constexpr const char* kLogName = "airport";
// Whose settings the settings file holds: its first line, "# airport-trip settings 1".
inline constexpr const char* kSettingsHeader = "airport-trip settings 1";
// The desktop window's title.
inline constexpr const char* kWindowTitle = "Airport Trip";

} // namespace hosts
