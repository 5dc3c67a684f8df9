// Textures and the texture cache: one texture per path, loaded on first use and shared.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

namespace engine {

class Renderer;
class FileSystem;
class TextureCache;

class Texture : public Ref {
public:
  using Source = std::function<std::optional<Image>()>;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // The renderer's handle for its GPU copy (0 when none).
  std::uintptr_t gpuHandle = 0;

  // For textures made from pixels (labels): replaces the pixels.
  void replace(const Image& image);

private:
  friend class TextureCache;
  Texture(TextureCache* cache, std::string name, int width, int height, Source source);
  ~Texture() override;

  TextureCache* cache_;
  std::string name_;
  int width_;
  int height_;
  Source source_;
};

class TextureCache {
public:
  TextureCache(const FileSystem& files, Renderer& renderer);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture of a picture file, loaded once; nullptr (after one message naming the file) when
  // the file is missing or not a valid PNG.
  Texture* get(const std::string& path);
  // A texture made from pixels rather than a file (not shared by path); `source` makes its pixels
  // again after the graphics context is lost.
  Texture* createFromImage(const std::string& name, const Image& image, Texture::Source source);
  // After the graphics context was lost: uploads every texture again.
  void reloadAll();
  [[nodiscard]] std::size_t size() const { return byPath_.size(); }
  [[nodiscard]] std::size_t reloadCount() const { return reloads_; }
  void clear();

  // Pictures that a renderer without pixels needs only the size of are decoded once per process.
  static void forgetDecodedSizes();

private:
  friend class Texture;
  void forget(Texture* texture);

  const FileSystem& files_;
  Renderer& renderer_;
  std::map<std::string, Texture*> byPath_;
  std::map<Texture*, bool> all_;
  std::size_t reloads_ = 0;
};

} // namespace engine
