/*
 * Builds the parts of one running engine, hands them out through accessors and free functions, and
 * takes them down in a fixed order. The constructor claims a file-level pointer, creates the parts
 * and then joins them with call-backs; the free functions reach the same parts through that
 * pointer. Several call-backs hold the bare director, so the destructor detaches them as it goes.
 * An Application is not built with the rest: its constructor registers it here while a runtime is
 * active.
 */
#include "engine/runtime.h"

#include <stdexcept>

#include "engine/actions.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backends/null/null_renderer.h"
#include "engine/backends/null/silent_sound.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/notification.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;
} // namespace

// Members are built in declaration order, so files, renderer and sound must stay above textures
// and audio, whose constructors receive them. The renderer, sound and trace are plain pointers, to
// the host's objects or to the null backends held here, and are not deleted.
struct Runtime::Parts {
  explicit Parts(const RuntimeConfig& config)
      : files(config.assetRoot), renderer(config.renderer != nullptr ? config.renderer : &nothingRenderer),
        sound(config.sound != nullptr ? config.sound : &silentSound), trace(config.trace), textures(files, *renderer),
        audio(files, *sound), store(config.storePath, config.settingsHeader) {}

  NullRenderer nothingRenderer;
  SilentSound silentSound;
  FileSystem files;
  Renderer* renderer;
  SoundBackend* sound;
  Trace* trace;
  TextureCache textures;
  FontLibrary fonts;
  Audio audio;
  KeyValueStore store;
  NotificationCenter notifications;
  Scheduler scheduler;
  ActionManager actions;
  View view;
  // The fixed seed 0 gives a starting state of 0x330E, so each runtime begins with the same
  // sequence of effect numbers.
  Rand48 effects{0};
  std::unique_ptr<Director> director = std::make_unique<Director>();
  std::unique_ptr<Application> application;
};

Runtime::Runtime(const RuntimeConfig& config) {
  if (currentRuntime != nullptr) {
    throw std::logic_error("only one engine runtime may exist at a time");
  }
  currentRuntime = this;
  log::resetOnce();
  parts_ = std::make_unique<Parts>(config);
  Director* director = parts_->director.get();
  // Captures the bare director, so the destructor has to clear this call-back before it frees the
  // director.
  parts_->textures.sceneInPlay = [director] { return director->sceneInPlay(); };
  if (const char* text = LaterPictures::gameText()) {
    std::string error;
    // A list that fails to parse is logged and left unset; construction goes on without it.
    if (auto later = LaterPictures::parse(text, &error)) {
      parts_->textures.setLaterPictures(std::move(*later));
    } else {
      log::error("the list of pictures scenes show later is damaged (" + error +
                 "); they are decoded when first shown");
    }
  }
  if (parts_->trace != nullptr) {
    Trace* trace = parts_->trace;
    Director* d = parts_->director.get();
    trace->setClock([d] { return d->gameTime(); });
    parts_->store.onWrite = [trace](const std::string& key, bool value) {
      trace->emit("setting", {{"key", key}, {"value", value}});
    };
    d->onSceneChange = [trace](const std::string& action, const std::string& to, std::optional<float> fade) {
      std::vector<Trace::Field> fields{{"action", action}, {"to", to}};
      // A scene change without a fade leaves the field out rather than writing zero.
      if (fade) {
        fields.push_back({"fade", static_cast<double>(*fade)});
      }
      trace->emit("scene", std::move(fields));
    };
    d->onEnd = [trace] { trace->emit("exit", {}); };
  }
}

Runtime::~Runtime() {
  // Scenes first (they hold textures and run actions), then the application, then the rest. This
  // is the host going away, not the game ending: nobody is told of an end.
  parts_->director->onEnd = nullptr;
  parts_->director->onSceneChange = nullptr;
  parts_->director->end();
  parts_->textures.sceneInPlay = nullptr;
  parts_->director.reset();
  parts_->actions.clear();
  // Schedules refer to nodes by plain pointer, so they are dropped before the drain, which may
  // free the last nodes.
  parts_->scheduler.clear();
  ReleasePool::drain();
  parts_->application.reset();
  // Destroying the application may pool further references; they are released while the textures
  // and other parts still exist.
  ReleasePool::drain();
  parts_->textures.clear();
  if (parts_->trace != nullptr) {
    parts_->trace->setClock({});
  }
  parts_.reset();
  currentRuntime = nullptr;
}

Runtime& Runtime::current() {
  if (currentRuntime == nullptr) {
    throw std::logic_error("the engine runtime is not running");
  }
  return *currentRuntime;
}

bool Runtime::active() {
  // The pointer is set before the parts are built and stays set while they are destroyed, so
  // parts_ is tested too: reset() on a unique_ptr nulls it before deleting.
  return currentRuntime != nullptr && currentRuntime->parts_ != nullptr;
}

Director* Runtime::liveDirector() {
  // Also nullptr once the destructor has reset the director, although active() is still true then,
  // so callers must test the result.
  return active() ? currentRuntime->parts_->director.get() : nullptr;
}

Director& Runtime::director() {
  return *parts_->director;
}
Scheduler& Runtime::scheduler() {
  return parts_->scheduler;
}
ActionManager& Runtime::actions() {
  return parts_->actions;
}
TextureCache& Runtime::textures() {
  return parts_->textures;
}
FontLibrary& Runtime::fonts() {
  return parts_->fonts;
}
FileSystem& Runtime::files() {
  return parts_->files;
}
Audio& Runtime::audio() {
  return parts_->audio;
}
KeyValueStore& Runtime::store() {
  return parts_->store;
}
NotificationCenter& Runtime::notifications() {
  return parts_->notifications;
}
Renderer& Runtime::renderer() {
  return *parts_->renderer;
}
View& Runtime::view() {
  return parts_->view;
}
Rand48& Runtime::effectRandom() {
  return parts_->effects;
}
Trace* Runtime::trace() const {
  return parts_->trace;
}

void Runtime::adoptApplication(Application* application) {
  // Takes ownership, so the object must come from new; a previously adopted application is deleted
  // here.
  parts_->application.reset(application);
}
Application* Runtime::application() const {
  return parts_->application.get();
}

Director& director() {
  return Runtime::current().director();
}
Scheduler& scheduler() {
  return Runtime::current().scheduler();
}
ActionManager& actionManager() {
  return Runtime::current().actions();
}
TextureCache& textureCache() {
  return Runtime::current().textures();
}
FontLibrary& fonts() {
  return Runtime::current().fonts();
}
FileSystem& files() {
  return Runtime::current().files();
}
Audio& audio() {
  return Runtime::current().audio();
}
KeyValueStore& store() {
  return Runtime::current().store();
}
NotificationCenter& notifications() {
  return Runtime::current().notifications();
}
Renderer& renderer() {
  return Runtime::current().renderer();
}
Rand48& effectRandom() {
  return Runtime::current().effectRandom();
}

Size designSize() {
  if (Runtime::active()) {
    return Runtime::current().director().designSize();
  }
  return {1024, 768};
}

Application* Application::instance() {
  return Runtime::active() ? Runtime::current().application() : nullptr;
}

Application::Application() {
  if (Runtime::active()) {
    Runtime::current().adoptApplication(this);
  }
}

bool Application::run() {
  if (launched_) {
    return true;
  }
  // Set before the call, so a run() made from inside finishedLaunching() returns at once instead
  // of launching again.
  launched_ = true;
  return finishedLaunching();
}

} // namespace engine
