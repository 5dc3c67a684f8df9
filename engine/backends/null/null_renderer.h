// A renderer that draws nothing: the headless runner, the tests and the benchmarks run on it.
#pragma once

#include "engine/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
  [[nodiscard]] bool draws() const override { return false; }
  void uploadTexture(Texture&, const Image&) override {}
  void releaseTexture(Texture&) override {}
  void render(const DrawList&, Size) override {}
  void contextRecreated() override { ++contextRecreations_; }
  // How often the graphics context was made anew.
  [[nodiscard]] int contextRecreations() const { return contextRecreations_; }

private:
  int contextRecreations_ = 0;
};

} // namespace engine
