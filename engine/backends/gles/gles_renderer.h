// The engine's renderer on OpenGL ES 2.0 (GLSL ES 1.00), shared by the desktop player and the
// Android host. It draws on whatever context is current on the calling thread and knows nothing of
// windows: the host makes the context, calls resize() with the surface size in pixels and swaps.
//
// One draw call per batch of the DrawList (a run of quads that share a texture and a blend mode),
// all vertices of a frame in one buffer. Texture handles carry the context generation they were made
// in, so that a handle left over from a lost context is never mistaken for a live one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"

namespace engine::gles {

struct FrameStats {
  std::size_t drawCalls = 0;
  std::size_t batches = 0;
  std::size_t quads = 0;
  // Runs that had to be drawn separately because the texture or the blend mode changed from the
  // previous run in drawing order (the first run counts as a change).
  std::size_t stateChanges = 0;
  std::size_t textureBinds = 0;
  // Batches on the screen left out because their texture has no GPU copy (it failed to load or to
  // reload).
  std::size_t skippedBatches = 0;
  // Batches drawn without blending: an opaque picture (or plain colour) at full opacity.
  std::size_t opaqueBatches = 0;
  // A fade's black quad over the frame, given to everything below it as a darkening rather than
  // drawn (its batch not among the draw calls or changes).
  bool shaded = false;
};

// Whether the GL named by its GL_RENDERER string keeps a texture given 16 bits a pixel in 16 bits.
// Mesa's software rasterisers (llvmpipe, softpipe, the classic swrast) store every texture at 32
// bits a pixel whatever it is given: there packing saves no memory, and each upload of a packed
// picture costs the GL its conversion to 32 bits.
[[nodiscard]] bool keepsSixteenBitTextures(std::string_view glRenderer);

class GlesRenderer final : public Renderer {
public:
  GlesRenderer() = default;
  ~GlesRenderer() override = default;

  [[nodiscard]] bool draws() const override { return true; }
  // Decided when the objects of a context are first built (ready(), warmUp() or the first upload),
  // from the GL's name (keepsSixteenBitTextures); true until then.
  [[nodiscard]] bool takesPackedPictures() const override { return packingAsked_.value_or(packs_); }
  void uploadTexture(Texture& texture, const Image& image) override;
  void releaseTexture(Texture& texture) override;
  void render(const DrawList& list, Size designSize) override;
  void contextRecreated() override;
  void resize(int widthPixels, int heightPixels) override;

  // Packs pictures, or not, whatever the GL: for tests of the packing on a GL that would not.
  void setPacksPictures(bool packs) { packingAsked_ = packs; }
  // Frees the GL objects while the context is still current (before a host destroys it on purpose).
  void releaseGlObjects();
  // The pixels of the frame just drawn (before the swap), rows from the top; empty when unreadable.
  [[nodiscard]] Image readPixels() const;

  [[nodiscard]] const FrameStats& lastFrame() const { return stats_; }
  [[nodiscard]] std::uint64_t framesRendered() const { return frames_; }
  [[nodiscard]] int surfaceWidth() const { return width_; }
  [[nodiscard]] int surfaceHeight() const { return height_; }
  // False when the shaders could not be built (nothing is drawn then; the message went to the log).
  [[nodiscard]] bool ready();
  // Builds the shaders and draws a small quad for each layout of pictures' pixels in each way of
  // drawing (unblended, blended, added), so that a driver that compiles its shader variants on their
  // first use does it now, while other work goes on, rather than in the first frame or at a change
  // of scene. The frame's figures and count are left as they were; nothing drawn is presented.
  void warmUp();
  // With `skip` on, a frame that would draw exactly what the frame before drew (the same quads of
  // the same GPU copies, nothing uploaded or released since, the same surface) is not drawn: the
  // frame count stays as it was, and a host that presents only frames drawn keeps showing the last.
  // For hosts whose surface keeps what was presented (not one that swaps every frame regardless).
  void setSkipsUnchangedFrames(bool skip) { skipsUnchanged_ = skip; }
  // The next frame is drawn whatever it shows (after the host's buffer was spoilt or read back).
  void invalidate() { lastValid_ = false; }
  // Frames not drawn because nothing changed.
  [[nodiscard]] std::uint64_t framesSkipped() const { return skipped_; }
  // Live GPU textures made in the current context.
  [[nodiscard]] std::size_t liveTextures() const { return liveTextures_; }
  // The GL texture name behind a texture's handle, 0 when it has none in the current context.
  [[nodiscard]] unsigned glTextureName(const Texture& texture) const;

private:
  bool ensureObjects();
  [[nodiscard]] std::uintptr_t makeHandle(unsigned name) const;
  [[nodiscard]] unsigned currentName(std::uintptr_t handle) const;
  void pointAttributesAt(std::size_t firstQuad);
  // Whether the list draws what the last frame drew; remembers it for the next frame when not.
  bool sameAsLastFrame(const DrawList& list, Size designSize);

  std::uint32_t generation_ = 1;
  bool built_ = false;
  bool failed_ = false;
  unsigned program_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned whiteTexture_ = 0;
  int positionAttr_ = -1;
  int texCoordAttr_ = -1;
  int colourAttr_ = -1;
  int scaleUniform_ = -1;
  int samplerUniform_ = -1;
  int shadeUniform_ = -1;
  int maxTextureSize_ = 0;
  bool packs_ = true;
  std::optional<bool> packingAsked_;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t frames_ = 0;
  std::size_t liveTextures_ = 0;
  FrameStats stats_;
  // The last frame drawn, for skipping a frame that would draw it again.
  bool skipsUnchanged_ = false;
  bool lastValid_ = false;
  std::vector<Vertex> lastVertices_;
  std::vector<DrawBatch> lastBatches_;
  std::vector<std::uintptr_t> lastHandles_;
  Size lastDesign_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  std::uint64_t skipped_ = 0;
};

} // namespace engine::gles
