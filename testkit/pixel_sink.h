// A renderer that takes every picture's pixels and keeps none: the texture cache decodes for it as
// for a screen, where the null renderer needs a picture's size alone.
#pragma once

#include "engine/engine.h"

namespace play {

class PixelSink final : public engine::Renderer {
public:
  [[nodiscard]] bool draws() const override { return true; }
  void uploadTexture(engine::Texture& texture, const engine::Image&) override { texture.gpuHandle = 1; }
  void releaseTexture(engine::Texture& texture) override { texture.gpuHandle = 0; }
  void render(const engine::DrawList&, engine::Size) override {}
  void contextRecreated() override {}
};

} // namespace play
