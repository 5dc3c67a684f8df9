/*
 * Draws a frame's list of coloured, textured quads with OpenGL ES 2.0, using one shader program,
 * one streamed vertex buffer and one fixed index buffer. The GL objects are built on first need,
 * so nearly every entry point goes through the same building step, which needs a current context.
 * Pictures are uploaded separately and keep a handle stamped with the context generation; drawing
 * turns that handle back into a GL name, and a stale one yields 0. A frame equal to the last one
 * can be skipped, so whatever changes texture contents or the drawn surface must also invalidate
 * the remembered frame.
 */
#include "engine/backends/gles/gles_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/texture.h"

namespace engine::gles {

namespace {

// 16-bit indices reach 65536 vertices: four per quad.
constexpr std::size_t kMaxQuadsPerDraw = 16384;

// A handle holds the GL name in its low half and the context generation in its high half; on a
// 32-bit target each half has 16 bits.
constexpr unsigned kHalfBits = sizeof(std::uintptr_t) * 8 / 2;
// With 64-bit handles each half has 32 bits and the mask is 0xFFFFFFFF; with 32-bit ones it is
// 0xFFFF, so a GL name above 65535 does not fit there.
constexpr std::uintptr_t kHalfMask = (std::uintptr_t{1} << kHalfBits) - 1;

// These are bound to the attribute names before the program is linked; a binding made after
// linking would have no effect until the next link.
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kTexCoordLocation = 1;
constexpr GLuint kColourLocation = 2;

// Maps design space, with its origin at the lower left, to clip space: u_scale is 2 / size, so on
// a design 1024 wide x = 0 gives -1, x = 512 gives 0 and x = 1024 gives 1.
const char* const kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
  gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_colour = a_colour;
}
)";

// The shade multiplies colour only. Alpha stays as it was, because the blend factors are taken
// from it and a changed alpha would let more or less of the background through.
const char* const kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_shade;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour;
  gl_FragColor.rgb *= u_shade;
}
)";

// Reads the info log of a program or a shader; each kind has its own pair of GL calls, hence the
// flag.
std::string shaderLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing NUL, so 1 means an empty log.
  if (length <= 1) {
    return "no details";
  }
  std::string text(static_cast<std::size_t>(length), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  // The text was sized with room for the NUL, which would otherwise end up in the middle of the
  // caller's message.
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) {
    text.pop_back();
  }
  return text;
}

// Returns 0 after logging the reason when creation or compilation fails; otherwise the caller owns
// the shader and must delete it.
GLuint compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  if (shader == 0) {
    log::error("cannot create a GL shader; nothing is drawn");
    return 0;
  }
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    log::error(std::string("cannot compile the ") + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader (" +
               shaderLog(shader, false) + "); nothing is drawn");
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Colours are not premultiplied, so the source is weighted by its alpha here. Alpha has factors of
// its own to keep the frame opaque: over a destination alpha of 1, normal blending gives a + 1 *
// (1 - a) = 1, and additive blending leaves the destination alpha untouched.
void setBlend(BlendMode blend) {
  if (blend == BlendMode::Additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Errors left by earlier calls would be taken for the next call's; a lost context may keep
// reporting, so the drain is bounded.
void clearErrors() {
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// Works on whatever texture is bound to GL_TEXTURE_2D, so bind first. Without the minifying filter
// set here, GL's default expects mipmaps, and a texture with a single level would sample as black.
void setSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Pictures of any size: clamping and no mipmaps is what ES 2.0 allows for them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// How much a fade darkens the frame: its last quad, when that is black over the whole design space
// drawn as a plain colour, which multiplies whatever is below by one less its opacity. Drawn over
// the frame it takes a pass of blending over every pixel; the same darkening given to what is drawn
// below it takes none. 1 when the frame has no such quad.
float fadeShade(const DrawList& list, Size design) {
  const auto& batches = list.batches();
  if (batches.empty()) {
    return 1;
  }
  const DrawBatch& last = batches.back();
  if (last.texture != nullptr || last.blend != BlendMode::Normal || last.quadCount != 1) {
    return 1;
  }
  // A quad takes four consecutive vertices, so quad n starts at vertex 4n.
  const std::span<const Vertex> corners = list.vertices().subspan(last.firstQuad * 4, 4);
  float minX = corners[0].x;
  float maxX = corners[0].x;
  float minY = corners[0].y;
  float maxY = corners[0].y;
  for (const Vertex& v : corners) {
    // Differing corner opacities would make a gradient, which a single factor for the frame cannot
    // express.
    if (v.r != 0 || v.g != 0 || v.b != 0 || v.a != corners[0].a) {
      return 1;
    }
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // A quad may reach past the design space, but one whose bounds stop short of it darkens just a
  // part of the frame.
  if (minX > 0 || minY > 0 || maxX < design.width || maxY < design.height) {
    return 1;
  }
  // An opacity of 102 gives 1 - 102 / 255 = 0.6, and 255 gives 0, a black frame. An opacity of 0
  // gives 1, the same answer as no fade, so such a quad stays an ordinary batch.
  return 1.0f - static_cast<float>(corners[0].a) / 255.0f;
}

// Every corner of the batch's quads at full opacity.
bool opaqueColours(const DrawList& list, const DrawBatch& batch) {
  const std::span<const Vertex> vertices = list.vertices().subspan(batch.firstQuad * 4, batch.quadCount * 4);
  return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.a == 255; });
}

} // namespace

// Compares in lower case and accepts a match anywhere in the name, so "LLVMpipe (x)" gives false.
// A name that contains none of the listed words gives true.
bool keepsSixteenBitTextures(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view storesAt32 : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(storesAt32) != std::string::npos) {
      return false;
    }
  }
  return true;
}

// With 64-bit handles, generation 2 and name 5 give 0x200000005. The name must fit in the low
// half, which uploadTexture checks before calling this.
std::uintptr_t GlesRenderer::makeHandle(unsigned name) const {
  return (static_cast<std::uintptr_t>(generation_) << kHalfBits) | static_cast<std::uintptr_t>(name);
}

// Gives 0, which GL never hands out as a texture name, both for a texture without a handle and for
// a handle made under another generation. Callers test for 0 before they draw or delete.
unsigned GlesRenderer::currentName(std::uintptr_t handle) const {
  if (handle == 0 || (handle >> kHalfBits) != generation_) {
    return 0;
  }
  return static_cast<unsigned>(handle & kHalfMask);
}

unsigned GlesRenderer::glTextureName(const Texture& texture) const {
  return currentName(texture.gpuHandle);
}

// Builds the GL objects if they are not there yet, so it needs a current context.
bool GlesRenderer::ready() {
  return ensureObjects();
}

// Drivers may put off part of their work until a program is first drawn with a given blend state
// and texture format; drawing each combination here moves that cost out of the first real frame.
// The GL state it changes is not restored, since render sets the program, uniforms, buffers,
// attributes and blending itself.
void GlesRenderer::warmUp() {
  if (!ensureObjects()) {
    return;
  }
  // A small quad in the corner for each way of drawing that a first scene's frame takes, each with
  // a texture of that layout: plain colours blended and added, and pictures (of sides that are not
  // powers of two) unblended in 16 bits, blended in 8 and blended in 16 with alpha (in 8 bits where
  // pictures are not packed). Nothing of it is presented: the next frame clears it all.
  struct Way {
    GLenum format;
    GLenum type;
    int blending; // 0 none, 1 normal, 2 additive
  };
  const bool packed = takesPackedPictures();
  const Way ways[] = {{GL_RGBA, GL_UNSIGNED_BYTE, 1},
                      {GL_RGBA, GL_UNSIGNED_BYTE, 2},
                      packed ? Way{GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0} : Way{GL_RGBA, GL_UNSIGNED_BYTE, 0},
                      {GL_RGBA, GL_UNSIGNED_BYTE, 1},
                      packed ? Way{GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 1} : Way{GL_RGBA, GL_UNSIGNED_BYTE, 1}};
  // Corners in the order the index buffer expects: lower-left, lower-right, upper-left,
  // upper-right. Here v is 1 at the bottom, as picture rows are stored from the top.
  const Vertex quad[4] = {{0, 0, 0, 1, 255, 255, 255, 255},
                          {1, 0, 1, 1, 255, 255, 255, 255},
                          {0, 1, 0, 0, 255, 255, 255, 255},
                          {1, 1, 1, 0, 255, 255, 255, 255}};
  glUseProgram(program_);
  glUniform2f(scaleUniform_, 2.0f / 1024, 2.0f / 768);
  glUniform1i(samplerUniform_, 0);
  glUniform1f(shadeUniform_, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(static_cast<GLuint>(positionAttr_));
  glEnableVertexAttribArray(static_cast<GLuint>(texCoordAttr_));
  glEnableVertexAttribArray(static_cast<GLuint>(colourAttr_));
  pointAttributesAt(0);
  // Enough for the largest case, 3 x 3 texels of 4 bytes; the 16-bit layouts read just the first
  // 18 bytes.
  const std::uint8_t texels[36] = {};
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    const Way& way = ways[i];
    // The first two stand for the plain colours' one white texel.
    const int side = i < 2 ? 1 : 3;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(way.format), side, side, 0, way.format, way.type, texels);
    if (way.blending == 0) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      setBlend(way.blending == 1 ? BlendMode::Normal : BlendMode::Additive);
    }
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    // GL carries out commands in order, so the draw just issued still has its texture.
    glDeleteTextures(1, &name);
  }
  // Hands the commands to the GPU without waiting for them to finish.
  glFlush();
  // The frame buffer now holds these quads, so the next frame must be drawn even if its list
  // equals the last one.
  lastValid_ = false;
}

// Builds the program, buffers and white texture once per context; later calls return at once. A
// failure is remembered too, so that a broken shader is compiled and logged once and not every
// frame; contextRecreated clears it for another try.
bool GlesRenderer::ensureObjects() {
  if (built_) {
    return true;
  }
  if (failed_) {
    return false;
  }
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vs == 0 || fs == 0) {
    // One of the two may have compiled; deleting shader 0 is ignored by GL.
    glDeleteShader(vs);
    glDeleteShader(fs);
    failed_ = true;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glBindAttribLocation(program_, kPositionLocation, "a_position");
  glBindAttribLocation(program_, kTexCoordLocation, "a_texCoord");
  glBindAttribLocation(program_, kColourLocation, "a_colour");
  glLinkProgram(program_);
  // The shaders stay alive while attached to the program and go away with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    log::error("cannot link the GL program (" + shaderLog(program_, true) + "); nothing is drawn");
    glDeleteProgram(program_);
    program_ = 0;
    failed_ = true;
    return false;
  }
  positionAttr_ = static_cast<int>(kPositionLocation);
  texCoordAttr_ = static_cast<int>(kTexCoordLocation);
  colourAttr_ = static_cast<int>(kColourLocation);
  scaleUniform_ = glGetUniformLocation(program_, "u_scale");
  samplerUniform_ = glGetUniformLocation(program_, "u_texture");
  shadeUniform_ = glGetUniformLocation(program_, "u_shade");

  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // The same six-index pattern serves any run of quads, so it is filled once and never changed.
  // The last quad, 16383, has base 65532 and highest index 65535, the limit of a GLushort.
  std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
  for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
    // Corners come lower-left, lower-right, upper-left, upper-right: two triangles.
    const auto base = static_cast<GLushort>(q * 4);
    GLushort* out = &indices[q * 6];
    out[0] = base;
    out[1] = static_cast<GLushort>(base + 1);
    out[2] = static_cast<GLushort>(base + 2);
    out[3] = static_cast<GLushort>(base + 2);
    out[4] = static_cast<GLushort>(base + 1);
    out[5] = static_cast<GLushort>(base + 3);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);

  // Plain-colour quads sample one white texel, so that one program draws everything.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  setSampling();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  // glGetString may return null, for instance without a current context, and a string cannot be
  // made from that.
  const auto* glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  packs_ = keepsSixteenBitTextures(glName != nullptr ? glName : "");
  // Set once per context and not repeated by render, so other code that draws in this context must
  // leave these as they are. Quads are layered by list order alone, which a depth test would
  // interfere with.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  // Black is unchanged by the shade, so a fade need not touch the cleared background. Alpha 1 is
  // what setBlend's factors then preserve.
  glClearColor(0, 0, 0, 1);
  built_ = true;
  return true;
}

void GlesRenderer::uploadTexture(Texture& texture, const Image& image) {
  // Its pixels may be new under an old handle (a label's text drawn again).
  lastValid_ = false;
  const auto pixels =
      static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0));
  // Checks the buffer against the dimensions, since GL would read past a shorter one. Rgba8888
  // needs four bytes per pixel; the 16-bit formats need one packed element per pixel and no rgba
  // data, so a 3 x 2 picture has 24 bytes or 6 elements.
  const bool whole = image.format == PixelFormat::Rgba8888 ? image.rgba.size() == pixels * 4
                                                           : image.packed.size() == pixels && image.rgba.empty();
  if (image.width <= 0 || image.height <= 0 || !whole) {
    log::warnOnce("gpu-size:" + texture.name(), "picture " + texture.name() + " has no pixels; it shows nothing");
    releaseTexture(texture);
    return;
  }
  if (!ensureObjects()) {
    texture.gpuHandle = 0;
    return;
  }
  if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
    log::warnOnce("gpu-size:" + texture.name(), "picture " + texture.name() + " (" + std::to_string(image.width) +
                                                    " x " + std::to_string(image.height) +
                                                    ") is larger than this GPU takes (" +
                                                    std::to_string(maxTextureSize_) + "); it shows nothing");
    releaseTexture(texture);
    return;
  }
  // A live name is reused: the texture object gets new contents and the handle keeps its value.
  // After a context change the old handle gives 0, so a new texture is made.
  GLuint name = currentName(texture.gpuHandle);
  if (name == 0) {
    glGenTextures(1, &name);
    // A name wider than the low half would spill into the generation bits and come back as a
    // different texture.
    if (name == 0 || static_cast<std::uintptr_t>(name) > kHalfMask) {
      log::warnOnce("gpu-name:" + texture.name(), "cannot make a GPU texture for " + texture.name());
      glDeleteTextures(1, &name);
      texture.gpuHandle = 0;
      return;
    }
    // Counted only for a newly made name; a reused one was counted when it was made.
    ++liveTextures_;
  }
  // The check after the upload must see that upload's error alone.
  clearErrors();
  glBindTexture(GL_TEXTURE_2D, name);
  setSampling();
  // Rows are tightly packed. A 3-pixel row in a 16-bit format takes 6 bytes, but GL's default
  // alignment of 4 would look for the next row at byte 8, shearing the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, image.format == PixelFormat::Rgba8888 ? 1 : 2);
  switch (image.format) {
  case PixelFormat::Rgba8888:
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    break;
  case PixelFormat::Rgb565:
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 image.packed.data());
    break;
  case PixelFormat::Rgba4444:
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
                 image.packed.data());
    break;
  case PixelFormat::Rgba5551:
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1,
                 image.packed.data());
    break;
  }
  // Typically the GPU being out of memory. The name is deleted even if it was a reused one, so the
  // earlier contents are gone as well and the count goes down in both cases.
  if (glGetError() != GL_NO_ERROR) {
    log::warnOnce("gpu-upload:" + texture.name(), "cannot upload picture " + texture.name() + "; it shows nothing");
    glDeleteTextures(1, &name);
    --liveTextures_;
    texture.gpuHandle = 0;
    return;
  }
  texture.gpuHandle = makeHandle(name);
  // Rgb565 has no alpha bits, so it is opaque whatever the image says. render relies on this flag
  // to draw without blending.
  texture.opaque = image.opaque || image.format == PixelFormat::Rgb565;
}

// Clears the handle in every case, so a second release of the same texture finds nothing to
// delete.
void GlesRenderer::releaseTexture(Texture& texture) {
  lastValid_ = false;
  // A handle of an earlier context names nothing any more (or, worse, another texture now).
  if (const GLuint name = currentName(texture.gpuHandle); name != 0 && built_) {
    glDeleteTextures(1, &name);
    --liveTextures_;
  }
  texture.gpuHandle = 0;
}

// Makes no GL call: render sets the viewport from these values, and sameAsLastFrame compares them,
// so a new size forces a redraw. Negative sizes become 0.
void GlesRenderer::resize(int widthPixels, int heightPixels) {
  width_ = std::max(0, widthPixels);
  height_ = std::max(0, heightPixels);
}

// Makes index 0 mean the first corner of firstQuad. GL ties the pointers to the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so the vertex buffer must be bound first.
void GlesRenderer::pointAttributesAt(std::size_t firstQuad) {
  const std::size_t base = firstQuad * 4 * sizeof(Vertex);
  const auto at = [base](std::size_t member) {
    // GL takes buffer offsets as pointers.
    return reinterpret_cast<const void*>(base + member); // NOLINT(performance-no-int-to-ptr)
  };
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(static_cast<GLuint>(positionAttr_), 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
  glVertexAttribPointer(static_cast<GLuint>(texCoordAttr_), 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
  // Normalised: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(static_cast<GLuint>(colourAttr_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(Vertex, r)));
}

// Compares the list with the remembered one and, when they differ, remembers the new one. It
// thereby changes state on a false answer, and the caller must then really draw the frame.
bool GlesRenderer::sameAsLastFrame(const DrawList& list, Size designSize) {
  const auto vertices = list.vertices();
  const auto& batches = list.batches();
  bool same = lastValid_ && lastWidth_ == width_ && lastHeight_ == height_ && lastDesign_.width == designSize.width &&
              lastDesign_.height == designSize.height && lastVertices_.size() == vertices.size() &&
              lastBatches_.size() == batches.size() &&
              std::memcmp(lastVertices_.data(), vertices.data(), vertices.size() * sizeof(Vertex)) == 0;
  for (std::size_t i = 0; same && i < batches.size(); ++i) {
    const DrawBatch& a = batches[i];
    // The remembered texture pointer is only compared, never followed, as that texture may no
    // longer exist. Handles are kept apart for the same reason, and they reveal a texture that was
    // released or uploaded anew.
    const DrawBatch& b = lastBatches_[i];
    same = a.texture == b.texture && a.blend == b.blend && a.firstQuad == b.firstQuad && a.quadCount == b.quadCount &&
           (a.texture != nullptr ? a.texture->gpuHandle : 0) == lastHandles_[i];
  }
  if (same) {
    return true;
  }
  lastVertices_.assign(vertices.begin(), vertices.end());
  lastBatches_ = batches;
  lastHandles_.clear();
  for (const DrawBatch& batch : batches) {
    lastHandles_.push_back(batch.texture != nullptr ? batch.texture->gpuHandle : 0);
  }
  lastDesign_ = designSize;
  lastWidth_ = width_;
  lastHeight_ = height_;
  lastValid_ = true;
  return false;
}

// Draws the batches in list order, later ones over earlier ones. A skipped frame makes no GL call
// and leaves stats_ describing the last frame that was not skipped.
void GlesRenderer::render(const DrawList& list, Size designSize) {
  if (skipsUnchanged_ && built_ && sameAsLastFrame(list, designSize)) {
    ++skipped_;
    return;
  }
  stats_ = {};
  ++frames_;
  if (!ensureObjects()) {
    return;
  }
  // Cleared before the test for an empty list, so a frame without quads comes out black and does
  // not keep the old picture.
  glViewport(0, 0, width_, height_);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto& batches = list.batches();
  stats_.batches = batches.size();
  stats_.quads = list.quadCount();
  if (batches.empty() || designSize.width <= 0 || designSize.height <= 0) {
    return;
  }

  glUseProgram(program_);
  glUniform2f(scaleUniform_, 2.0f / designSize.width, 2.0f / designSize.height);
  glUniform1i(samplerUniform_, 0);
  // A fade's black quad darkens what is below it; it is not drawn itself.
  const float shade = fadeShade(list, designSize);
  // The fade quad is always the last batch, so leaving it out shortens the loop by one. Its
  // vertices are still uploaded with the rest.
  const std::size_t drawnBatches = shade < 1 ? batches.size() - 1 : batches.size();
  stats_.shaded = shade < 1;
  glUniform1f(shadeUniform_, shade);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(static_cast<GLuint>(positionAttr_));
  glEnableVertexAttribArray(static_cast<GLuint>(texCoordAttr_));
  glEnableVertexAttribArray(static_cast<GLuint>(colourAttr_));

  std::size_t attributeBase = 0;
  pointAttributesAt(0);
  // No texture in use has the name 0, so the first batch always binds.
  GLuint bound = 0;
  bool blendSet = false;
  BlendMode blendNow = BlendMode::Normal;
  // Blending is on at first (0), then as the batches need it.
  int blending = 0;
  const DrawBatch* previous = nullptr;
  for (std::size_t b = 0; b < drawnBatches; ++b) {
    const DrawBatch& batch = batches[b];
    // Counts changes as they stand in the list, including batches skipped below for want of a
    // texture.
    if (previous == nullptr || previous->texture != batch.texture || previous->blend != batch.blend) {
      ++stats_.stateChanges;
    }
    previous = &batch;
    GLuint name = whiteTexture_;
    if (batch.texture != nullptr) {
      name = currentName(batch.texture->gpuHandle);
      if (name == 0) {
        // Off the screen it would show nothing anyway (its pixels come as it comes near).
        stats_.skippedBatches += list.onScreen(batch, designSize) ? 1 : 0;
        continue;
      }
    }
    if (name != bound) {
      glBindTexture(GL_TEXTURE_2D, name);
      bound = name;
      ++stats_.textureBinds;
    }
    // An opaque picture (or plain colour) at full opacity covers what is below: no need to blend.
    const bool opaque = batch.blend == BlendMode::Normal && (batch.texture == nullptr || batch.texture->opaque) &&
                        opaqueColours(list, batch);
    // blending is 0 before the first batch, 1 when on and -1 when off. The first batch thus sets
    // the state whatever was left over, and later ones only when it is the opposite of what they
    // need: with blending 1 and an opaque batch, both sides are true and it is switched off.
    if (blending == 0 || (blending > 0) == opaque) {
      if (opaque) {
        glDisable(GL_BLEND);
      } else {
        glEnable(GL_BLEND);
      }
      blending = opaque ? -1 : 1;
    }
    stats_.opaqueBatches += opaque ? 1 : 0;
    // An opaque batch leaves the blend function alone, so blendNow still holds for the next
    // blended one.
    if (!opaque && (!blendSet || blendNow != batch.blend)) {
      setBlend(batch.blend);
      blendNow = batch.blend;
      blendSet = true;
    }
    std::size_t first = batch.firstQuad;
    std::size_t left = batch.quadCount;
    // A batch too long for the index buffer is drawn in pieces: 40000 quads become draws of 16384,
    // 16384 and 7232.
    while (left > 0) {
      const std::size_t count = std::min(left, kMaxQuadsPerDraw);
      // Indices reach 16384 quads from attributeBase, and ES 2.0 has no base vertex for a draw, so
      // the attributes are moved when a piece falls outside. Quads 20000 to 20009 move the base to
      // 20000 and draw from offset 0; a batch starting at 20010 then needs no move and uses offset
      // 10 * 6 * 2 = 120.
      if (first < attributeBase || first + count > attributeBase + kMaxQuadsPerDraw) {
        attributeBase = first;
        pointAttributesAt(attributeBase);
      }
      const std::size_t indexOffset = (first - attributeBase) * 6 * sizeof(GLushort);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(indexOffset)); // NOLINT(performance-no-int-to-ptr)
      ++stats_.drawCalls;
      first += count;
      left -= count;
    }
  }
}

void GlesRenderer::contextRecreated() {
  // Every GL object of the old context is gone with it: forget the names without deleting them
  // (they may already name objects of the new context).
  ++generation_;
  // Keeps the generation within the high half and never 0. On a 32-bit target 65536 would be
  // shifted out of the handle, and currentName would then reject every handle made from it.
  if ((generation_ & kHalfMask) == 0) {
    generation_ = 1;
  }
  built_ = false;
  // The new context gets its own attempt, even if building failed in the old one.
  failed_ = false;
  lastValid_ = false;
  program_ = 0;
  vertexBuffer_ = 0;
  indexBuffer_ = 0;
  whiteTexture_ = 0;
  liveTextures_ = 0;
  // Restores the renderer's own objects only. Pictures have to be uploaded again, and until then
  // render skips their batches.
  ensureObjects();
}

// Needs the context still current, unlike contextRecreated, because it deletes by name.
void GlesRenderer::releaseGlObjects() {
  if (built_) {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &whiteTexture_);
  }
  built_ = false;
  program_ = 0;
  vertexBuffer_ = 0;
  indexBuffer_ = 0;
  whiteTexture_ = 0;
  liveTextures_ = 0;
  // Handles still held by textures now give 0, so a later releaseTexture neither deletes a foreign
  // name nor takes the count below zero.
  ++generation_;
  if ((generation_ & kHalfMask) == 0) {
    generation_ = 1;
  }
}

// Reads back the current frame buffer at the size given to resize. An empty image means that
// nothing was built, the size is zero or the read failed.
Image GlesRenderer::readPixels() const {
  Image image;
  if (!built_ || width_ <= 0 || height_ <= 0) {
    return image;
  }
  const auto w = static_cast<std::size_t>(width_);
  const auto h = static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> raw(w * h * 4);
  clearErrors();
  // Rows are written without padding, to match the w * 4 bytes per row assumed below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) {
    return image;
  }
  image.width = width_;
  image.height = height_;
  image.rgba.resize(raw.size());
  // GL rows run from the bottom; pictures from the top.
  for (std::size_t row = 0; row < h; ++row) {
    // With three rows, row 0 of the picture comes from raw row 2, row 1 from row 1 and row 2 from
    // row 0.
    std::copy_n(&raw[(h - 1 - row) * w * 4], w * 4, &image.rgba[row * w * 4]);
  }
  // Every fourth byte is alpha. It is forced to 255 so that the picture is opaque whatever the
  // surface stored there.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    image.rgba[i] = 255;
  }
  return image;
}

} // namespace engine::gles
