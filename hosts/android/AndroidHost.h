// The Android host: owns the engine runtime the JNI entries run the game in.
//
// The Java side calls configure() once with the asset root (the folder holding gfx/, sfx/ and
// fonts/, unpacked from the APK) and the settings file, before the first surfaceCreated(). The
// runtime is made by the first surfaceCreated(), just before the game launches, over the renderer
// this build carries (OpenGL ES 2 on Android, the null renderer on a desktop build of the library)
// and the sound this build carries (AndroidRenderer.h: on Android, the app's Java class
// com.quillora.airporttrip.GameSound). All calls come on the GL (render) thread.
#pragma once

#include <string>
#include <vector>

#include "app/Entries.h"
#include "engine/trace.h"

namespace engine {
class RecordingSound;
}

namespace android_host {

struct Config {
  std::string assetRoot;
  std::string settingsPath; // empty: settings in memory only
};

// Remembered for the next runtime; a running game keeps the paths it started with.
void configure(const Config& config);
// From the next launch on, writes the session to `path` as the runner's script (SessionRecording.h:
// while it is recorded the game is given what the script can say); empty: no recording.
void recordSession(const std::string& path);

// The GL surface exists (again). Makes the runtime when there is none, then calls the entry.
void surfaceCreated(int width, int height);
// The surface changed size without a new GL context.
void surfaceResized(int width, int height);
// One frame. False once the game has ended (the exit dialog's Yes): the runtime is gone then, and
// the next surfaceCreated() starts the game afresh.
bool frame();

void touches(engine::TouchPhase phase, const std::vector<app::PixelTouch>& touches);
void backKey();
// A sample in units of g; one with a value that is not a finite number is dropped.
void acceleration(double x, double y, double z);
void enteredBackground();
void willEnterForeground();

// What the game asked of the outside world, with its game times, as the runner's trace has it
// (scene changes, settings, sounds, platform calls, the end), when the build keeps a record: the
// desktop build does (AndroidRenderer.h), for the JVM tests. Stays empty on Android.
engine::Trace& record();
// The record's state (the music loaded, paused or not) while a game runs; nullptr on Android.
const engine::RecordingSound* recordedSound();

} // namespace android_host
