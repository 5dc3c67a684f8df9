// A fixture for engine behaviour: a runtime on the null renderer and the recording sound, over a
// small asset folder of its own (pictures written by the fixture), with no game in it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/null/null_renderer.h"
#include "engine/backends/recording/recording_sound.h"
#include "engine/engine.h"
#include "engine/trace.h"

class EngineTest : public ::testing::Test {
protected:
  EngineTest();
  ~EngineTest() override;

  // A scene on screen at once, with a layer (touches enabled) inside it.
  engine::Scene* showScene(engine::Layer* layer = nullptr);
  void frames(int n);
  void touch(engine::TouchPhase phase, float x, float y, int id = 0);
  // Writes a w x h picture of one colour below the asset folder.
  void writePicture(const std::string& name, int w, int h);
  void writeFile(const std::string& name, const std::string& bytes);

  std::string assets;
  std::string settings;
  engine::Trace trace;
  engine::NullRenderer renderer;
  engine::RecordingSound sound{&trace};
  std::unique_ptr<engine::Runtime> runtime;
};
