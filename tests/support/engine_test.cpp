/*
 * Sets up a temporary asset folder with three pictures and a sound file, then builds the runtime
 * over it. The helpers put up a scene, send touches and step frames through engine::director(),
 * while the destructor undoes the set-up in reverse order.
 */
#include "support/engine_test.h"

#include "tests/support/temp_folder.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

EngineTest::EngineTest() {
  std::string pattern = test_support::tempPattern("airport-engine-test");
  // mkdtemp replaces the X's inside the pattern itself, so it needs the writable buffer, and it
  // returns that same buffer.
  assets = ::mkdtemp(pattern.data());
  settings = assets + "/settings.txt";
  writePicture("gfx/a.png", 100, 50);
  writePicture("gfx/b.png", 40, 40);
  writePicture("gfx/sheet.png", 200, 100);
  writeFile("sfx/beep.ogg", "not really vorbis, but present");
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{assets, settings, &renderer, &sound, &trace});
}

EngineTest::~EngineTest() {
  // The runtime was given the folder's path, so it ends before the folder goes.
  runtime.reset();
  std::error_code ignored;
  std::filesystem::remove_all(assets, ignored);
}

engine::Scene* EngineTest::showScene(engine::Layer* layer) {
  engine::Scene* scene = engine::Scene::create();
  scene->setName("TestScene");
  if (layer == nullptr) {
    layer = engine::Layer::create();
  }
  layer->setTouchEnabled(true);
  scene->addChild(layer, 0, 1);
  engine::director().runWithScene(scene);
  return scene;
}

void EngineTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine::director().frame();
  }
}

void EngineTest::touch(engine::TouchPhase phase, float x, float y, int id) {
  engine::Touch t;
  t.id = id;
  t.location = {x, y};
  engine::director().dispatchTouches(phase, {t});
}

void EngineTest::writePicture(const std::string& name, int w, int h) {
  engine::Image image;
  image.width = w;
  image.height = h;
  // Four bytes a pixel, each 200, alpha included: 100 x 50 gives 20,000 bytes. The casts keep the
  // product in size_t.
  image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 200);
  const auto bytes = engine::encodePng(image);
  writeFile(name, std::string(bytes.begin(), bytes.end()));
}

void EngineTest::writeFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(assets) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
