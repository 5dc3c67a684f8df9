#include "engine/texture.h"

#include <unordered_map>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
struct DecodedSize {
  int width;
  int height;
};
std::unordered_map<std::string, DecodedSize>& decodedSizes() {
  static std::unordered_map<std::string, DecodedSize> sizes;
  return sizes;
}

std::optional<Image> loadPicture(const FileSystem& files, const std::string& path, std::string* error) {
  auto bytes = files.read(path, error);
  if (!bytes) {
    return std::nullopt;
  }
  return decodePng(*bytes, error);
}
} // namespace

Texture::Texture(TextureCache* cache, std::string name, int width, int height, Source source)
    : cache_(cache), name_(std::move(name)), width_(width), height_(height), source_(std::move(source)) {}

Texture::~Texture() {
  if (cache_ != nullptr) {
    cache_->forget(this);
  }
}

void Texture::replace(const Image& image) {
  width_ = image.width;
  height_ = image.height;
  if (cache_ != nullptr && cache_->renderer_.draws()) {
    cache_->renderer_.uploadTexture(*this, image);
  }
}

TextureCache::TextureCache(const FileSystem& files, Renderer& renderer) : files_(files), renderer_(renderer) {}

TextureCache::~TextureCache() {
  clear();
}

Texture* TextureCache::get(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    return it->second;
  }
  const FileSystem& files = files_;
  auto source = [&files, path]() -> std::optional<Image> {
    std::string ignored;
    return loadPicture(files, path, &ignored);
  };
  int width = 0;
  int height = 0;
  std::optional<Image> image;
  const std::string fullPath = files_.fullPath(path);
  if (!renderer_.draws()) {
    auto known = decodedSizes().find(fullPath);
    if (known != decodedSizes().end()) {
      width = known->second.width;
      height = known->second.height;
    }
  }
  if (width == 0) {
    std::string error;
    image = loadPicture(files_, path, &error);
    if (!image) {
      log::warnOnce("picture:" + path, "cannot load picture " + path + " (" + error + "); it shows nothing");
      return nullptr;
    }
    width = image->width;
    height = image->height;
    if (!renderer_.draws()) {
      decodedSizes()[fullPath] = {width, height};
    }
  }
  auto* texture = new Texture(this, path, width, height, std::move(source));
  if (renderer_.draws()) {
    renderer_.uploadTexture(*texture, *image);
  }
  byPath_[path] = texture; // the cache keeps its reference until cleared
  all_[texture] = true;
  return texture;
}

Texture* TextureCache::createFromImage(const std::string& name, const Image& image, Texture::Source source) {
  auto* texture = new Texture(this, name, image.width, image.height, std::move(source));
  all_[texture] = true;
  if (renderer_.draws()) {
    renderer_.uploadTexture(*texture, image);
  }
  texture->autorelease();
  return texture;
}

void TextureCache::forget(Texture* texture) {
  all_.erase(texture);
  if (renderer_.draws() || texture->gpuHandle != 0) {
    renderer_.releaseTexture(*texture);
  }
}

void TextureCache::reloadAll() {
  ++reloads_;
  for (auto& [texture, unused] : all_) {
    texture->gpuHandle = 0;
    if (!renderer_.draws() || !texture->source_) {
      continue;
    }
    if (auto image = texture->source_()) {
      renderer_.uploadTexture(*texture, *image);
    } else {
      log::warnOnce("reload:" + texture->name(), "cannot reload picture " + texture->name());
    }
  }
}

void TextureCache::clear() {
  std::map<std::string, Texture*> held;
  held.swap(byPath_);
  for (auto& [path, texture] : held) {
    texture->release();
  }
  // Textures still held elsewhere (labels, frames) outlive the cache: cut them loose.
  for (auto& [texture, unused] : all_) {
    texture->cache_ = nullptr;
    if (texture->gpuHandle != 0) {
      renderer_.releaseTexture(*texture);
    }
  }
  all_.clear();
}

void TextureCache::forgetDecodedSizes() {
  decodedSizes().clear();
}

} // namespace engine
