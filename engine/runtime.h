// The engine's running instance: one director, scheduler, action manager, texture cache, font
// library, audio engine, store and notification centre, over backends a host chooses. Hosts make
// one Runtime for the life of the program; tests make one per test.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

class ActionManager;
class Application;
class Audio;
class Director;
class FileSystem;
class FontLibrary;
class KeyValueStore;
class NotificationCenter;
class Rand48;
class Renderer;
class Scheduler;
class SoundBackend;
class TextureCache;
class Trace;
class View;

struct RuntimeConfig {
  std::string assetRoot;         // holds gfx/, sfx/ and fonts/
  std::string storePath;         // the settings file; empty keeps settings in memory
  Renderer* renderer = nullptr;  // nullptr: a renderer that draws nothing
  SoundBackend* sound = nullptr; // nullptr: silence
  Trace* trace = nullptr;        // optional record of scene changes, settings and the end
  // Whose settings the file holds, written as its first line, a comment; empty writes none.
  std::string settingsHeader = {};
};

class Runtime {
public:
  explicit Runtime(const RuntimeConfig& config);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime& current();
  static bool active();
  // The current runtime's director, or nullptr when there is none (before a runtime, while it goes).
  static Director* liveDirector();

  Director& director();
  Scheduler& scheduler();
  ActionManager& actions();
  TextureCache& textures();
  FontLibrary& fonts();
  FileSystem& files();
  Audio& audio();
  KeyValueStore& store();
  NotificationCenter& notifications();
  Renderer& renderer();
  View& view();
  Rand48& effectRandom();
  [[nodiscard]] Trace* trace() const;

  // The application object registers itself here when it is made; the runtime frees it.
  void adoptApplication(Application* application);
  [[nodiscard]] Application* application() const;

private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Shortcuts to the current runtime's parts.
Director& director();
Scheduler& scheduler();
ActionManager& actionManager();
TextureCache& textureCache();
FontLibrary& fonts();
FileSystem& files();
Audio& audio();
KeyValueStore& store();
NotificationCenter& notifications();
Renderer& renderer();
Rand48& effectRandom();
// The design size: 1024 x 768 points.
Size designSize();

} // namespace engine
