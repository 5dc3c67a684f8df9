#include "app/Entries.h"

#include "app/AppDelegate.h"
#include "engine/engine.h"

namespace app {

void surfaceCreated(int width, int height) {
  engine::Director& director = engine::director();
  if (director.view() == nullptr) {
    engine::Runtime::current().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    engine::renderer().resize(width, height);
    auto* application = new AppDelegate(); // owned by the runtime from here on
    application->run();
    return;
  }
  // The graphics context was lost and made anew: the running scene stays; its GPU objects and
  // every texture come back.
  engine::Runtime::current().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  engine::renderer().resize(width, height);
  engine::renderer().contextRecreated();
  engine::textureCache().reloadAll();
  engine::notifications().post(kComeToForeground, nullptr);
}

bool launched() {
  return engine::Application::instance() != nullptr;
}

void frame() {
  if (launched()) {
    engine::director().frame();
  }
}

void touches(engine::TouchPhase phase, const std::vector<PixelTouch>& given) {
  if (!launched()) {
    return;
  }
  std::vector<engine::Touch> converted;
  converted.reserve(given.size());
  for (const PixelTouch& t : given) {
    engine::Touch touch;
    touch.id = t.id;
    touch.location = engine::director().pixelToDesign({t.x, t.y});
    converted.push_back(touch);
  }
  engine::director().dispatchTouches(phase, converted);
}

void backKey() {
  if (launched()) {
    engine::director().dispatchBackKey();
  }
}

void acceleration(double x, double y, double z) {
  if (launched()) {
    engine::director().dispatchAcceleration({x, y, z, engine::director().gameTime()});
  }
}

void enteredBackground() {
  if (auto* application = engine::Application::instance()) {
    application->enteredBackground();
  }
}

void willEnterForeground() {
  if (auto* application = engine::Application::instance()) {
    application->willEnterForeground();
  }
}

} // namespace app
