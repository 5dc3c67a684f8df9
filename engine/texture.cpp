#include "engine/texture.h"

#include <chrono>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/worker_pool.h"

namespace engine {

namespace {
struct KnownSize {
  int width;
  int height;
};
std::unordered_map<std::string, KnownSize>& knownSizes() {
  static std::unordered_map<std::string, KnownSize> sizes;
  return sizes;
}

std::uint64_t pixelBytes(const Texture* t) {
  return static_cast<std::uint64_t>(t->width()) * static_cast<std::uint64_t>(t->height()) * 4;
}

void warnUnloadable(const std::string& path, const std::string& error) {
  log::warnOnce("picture:" + path, "cannot load picture " + path + " (" + error + "); it shows nothing");
}
} // namespace

// --- later pictures -----------------------------------------------------------------------------

std::optional<LaterPictures> LaterPictures::parse(const std::string& text, std::string* error) {
  LaterPictures later;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string scene;
    std::string picture;
    std::string more;
    if (!(words >> scene) || scene[0] == '#') {
      continue;
    }
    if (!(words >> picture) || (words >> more && more[0] != '#')) {
      if (error != nullptr) {
        *error = "line " + std::to_string(number) + ": not a scene name and one picture: " + line;
      }
      return std::nullopt;
    }
    later.add(scene, picture);
  }
  return later;
}

namespace {
const char*& gameLaterPictures() {
  static const char* text = nullptr;
  return text;
}
} // namespace

bool LaterPictures::setGameText(const char* text) {
  gameLaterPictures() = text;
  return true;
}

const char* LaterPictures::gameText() {
  return gameLaterPictures();
}

const std::set<std::string>& LaterPictures::of(const std::string& scene) const {
  static const std::set<std::string> none;
  const auto it = byScene_.find(scene);
  return it == byScene_.end() ? none : it->second;
}

std::string LaterPictures::text() const {
  std::string out;
  for (const auto& [scene, pictures] : byScene_) {
    for (const std::string& picture : pictures) {
      out.append(scene).append(" ").append(picture).append("\n");
    }
  }
  return out;
}

// --- textures -----------------------------------------------------------------------------------

Texture::Texture(TextureCache* cache, std::string name, int width, int height, Source source)
    : cache_(cache), name_(std::move(name)), width_(width), height_(height), source_(std::move(source)) {}

Texture::~Texture() {
  if (cache_ != nullptr) {
    cache_->forget(this);
  }
}

void Texture::replace(const Image& image) {
  if (cache_ != nullptr) {
    cache_->count(this, -1);
  }
  width_ = image.width;
  height_ = image.height;
  if (cache_ != nullptr) {
    cache_->count(this, +1);
    if (cache_->renderer_.draws()) {
      cache_->renderer_.uploadTexture(*this, image);
    }
  }
}

// --- the cache ----------------------------------------------------------------------------------

TextureCache::TextureCache(const FileSystem& files, Renderer& renderer) : files_(files), renderer_(renderer) {}

TextureCache::~TextureCache() {
  clear();
}

WorkerPool& TextureCache::pool() {
  if (!pool_) {
    pool_ = std::make_unique<WorkerPool>();
  }
  return *pool_;
}

void TextureCache::count(Texture* texture, int sign) {
  if (sign > 0) {
    figures_.residentBytes += pixelBytes(texture);
    figures_.mostResidentBytes = std::max(figures_.mostResidentBytes, figures_.residentBytes);
  } else {
    figures_.residentBytes -= std::min(figures_.residentBytes, pixelBytes(texture));
  }
}

Texture* TextureCache::get(const std::string& path) {
  const std::optional<std::string> inPlay = sceneInPlay && !loadingLater_ ? sceneInPlay() : std::nullopt;
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    if (onRequest) {
      onRequest(path, inPlay.value_or(""), false);
    }
    return it->second;
  }
  int width = 0;
  int height = 0;
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string error;
  const std::string fullPath = files_.fullPath(path);
  if (!renderer_.draws()) {
    // Only sizes are needed, but a damaged picture must show nothing here as it would on a screen:
    // each file's header is checked and its chunks walked, once per process.
    if (auto known = knownSizes().find(fullPath); known != knownSizes().end()) {
      width = known->second.width;
      height = known->second.height;
    } else {
      bytes = files_.read(path, &error);
      const auto size = bytes ? checkPng(*bytes, &error) : std::nullopt;
      if (!size) {
        warnUnloadable(path, error);
        return nullptr;
      }
      width = size->width;
      height = size->height;
      knownSizes()[fullPath] = {width, height};
    }
  } else {
    bytes = files_.read(path, &error);
    const auto size = bytes ? readPngSize(*bytes, &error) : std::nullopt;
    if (!size) {
      warnUnloadable(path, error);
      return nullptr;
    }
    width = size->width;
    height = size->height;
  }
  auto* texture = new Texture(this, path, width, height, {});
  texture->picture_ = true;
  byPath_[path] = texture; // the cache keeps its reference until it lets the picture go
  all_[texture] = true;
  count(texture, +1);
  ++figures_.loads;
  if (inPlay) {
    ++figures_.lateLoads;
    lateLoads_.push_back(*inPlay + " " + path);
  }
  if (renderer_.draws()) {
    startDecoding(texture, std::move(*bytes));
  }
  if (onRequest) {
    onRequest(path, inPlay.value_or(""), true);
  }
  return texture;
}

void TextureCache::startDecoding(Texture* texture, std::vector<std::uint8_t> bytes) {
  ++figures_.decodes;
  texture->pending_ = pool().submit([bytes = std::move(bytes)]() {
    Texture::Decoded out;
    out.image = decodePng(bytes, &out.error);
    return out;
  });
  pending_.insert(texture);
}

bool TextureCache::settle(Texture* texture, bool wait) {
  if (!texture->pending_.valid()) {
    return true;
  }
  using namespace std::chrono;
  if (texture->pending_.wait_for(seconds(0)) != std::future_status::ready) {
    if (!wait) {
      return false;
    }
    const auto started = steady_clock::now();
    texture->pending_.wait();
    ++figures_.waits;
    figures_.waitedMs += duration<double, std::milli>(steady_clock::now() - started).count();
  }
  Texture::Decoded decoded;
  try {
    decoded = texture->pending_.get();
  } catch (const std::exception& e) {
    decoded.error = e.what();
  }
  pending_.erase(texture);
  const bool reloading = std::exchange(texture->reloading_, false);
  if (!decoded.image && reloading) {
    log::warnOnce("reload:" + texture->name(), "cannot reload picture " + texture->name());
    return true;
  }
  if (!decoded.image) {
    warnUnloadable(texture->name(), decoded.error);
    return true;
  }
  if (decoded.image->width != texture->width() || decoded.image->height != texture->height()) {
    warnUnloadable(texture->name(), "its pixels do not match its header");
    return true;
  }
  renderer_.uploadTexture(*texture, *decoded.image);
  ++figures_.uploads;
  return true;
}

void TextureCache::uploadFinished() {
  // A scene's pictures decode within a frame or two of each other: handing them all to the renderer
  // in the frame they are ready would make that one frame long, so each frame takes a share and the
  // rest wait for the next (or for a draw list that needs them).
  constexpr std::uint64_t kBytesPerFrame = 4ULL << 20;
  std::uint64_t uploaded = 0;
  const std::vector<Texture*> waiting(pending_.begin(), pending_.end());
  for (Texture* texture : waiting) {
    if (uploaded >= kBytesPerFrame) {
      break;
    }
    if (settle(texture, false)) {
      uploaded += pixelBytes(texture);
    }
  }
}

void TextureCache::makeResident(const DrawList& list) {
  if (pending_.empty()) {
    return;
  }
  uploadFinished();
  for (const DrawBatch& batch : list.batches()) {
    if (batch.texture != nullptr && batch.texture->isPending()) {
      settle(batch.texture, true);
    }
  }
}

void TextureCache::finishDecoding() {
  const std::vector<Texture*> waiting(pending_.begin(), pending_.end());
  for (Texture* texture : waiting) {
    settle(texture, true);
  }
}

void TextureCache::loadLater(const std::string& scene) {
  loadingLater_ = true;
  for (const std::string& path : later_.of(scene)) {
    get(path);
  }
  loadingLater_ = false;
}

std::size_t TextureCache::releaseUnused(const std::vector<std::string>& liveScenes) {
  return letGo(liveScenes, {});
}

std::size_t TextureCache::releaseShownOnlyBy(const Node& tree, const std::vector<std::string>& liveScenes) {
  std::map<const Texture*, int> heldBy;
  std::vector<const Node*> open{&tree};
  while (!open.empty()) {
    const Node* node = open.back();
    open.pop_back();
    if (const auto* sprite = dynamic_cast<const Sprite*>(node); sprite != nullptr && sprite->texture() != nullptr) {
      heldBy[sprite->texture()] += 1;
    }
    open.insert(open.end(), node->children().begin(), node->children().end());
  }
  return letGo(liveScenes, heldBy);
}

std::size_t TextureCache::letGo(const std::vector<std::string>& liveScenes,
                                const std::map<const Texture*, int>& heldBy) {
  std::set<std::string> keep;
  for (const std::string& scene : liveScenes) {
    const auto& pictures = later_.of(scene);
    keep.insert(pictures.begin(), pictures.end());
  }
  std::vector<std::pair<Texture*, bool>> unused; // and whether something still holds it
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    Texture* texture = it->second;
    const auto held = heldBy.find(texture);
    const int others = held == heldBy.end() ? 0 : held->second;
    if (texture->referenceCount() == 1 + others && keep.count(it->first) == 0 &&
        (others == 0 || !texture->isPending())) {
      unused.emplace_back(texture, others > 0);
      it = byPath_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [texture, stillHeld] : unused) {
    if (stillHeld) {
      renderer_.releaseTexture(*texture);
      count(texture, -1);
      texture->dropped_ = true;
    }
    texture->release();
  }
  figures_.released += unused.size();
  return unused.size();
}

Texture* TextureCache::createFromImage(const std::string& name, const Image& image, Texture::Source source) {
  auto* texture = new Texture(this, name, image.width, image.height, std::move(source));
  all_[texture] = true;
  count(texture, +1);
  if (renderer_.draws()) {
    renderer_.uploadTexture(*texture, image);
  }
  texture->autorelease();
  return texture;
}

void TextureCache::forget(Texture* texture) {
  all_.erase(texture);
  pending_.erase(texture);
  if (!texture->dropped_) {
    count(texture, -1);
  }
  if (renderer_.draws() || texture->gpuHandle != 0) {
    renderer_.releaseTexture(*texture);
  }
}

void TextureCache::reloadAll() {
  ++reloads_;
  for (auto& [texture, unused] : all_) {
    texture->gpuHandle = 0;
    if (!renderer_.draws() || texture->dropped_) {
      continue;
    }
    if (texture->picture_) {
      if (texture->isPending()) {
        continue; // its pixels go to the new context when they come
      }
      std::string error;
      if (auto bytes = files_.read(texture->name(), &error)) {
        texture->reloading_ = true;
        startDecoding(texture, std::move(*bytes));
      } else {
        log::warnOnce("reload:" + texture->name(), "cannot reload picture " + texture->name());
      }
    } else if (texture->source_) {
      if (auto image = texture->source_()) {
        renderer_.uploadTexture(*texture, *image);
      } else {
        log::warnOnce("reload:" + texture->name(), "cannot reload picture " + texture->name());
      }
    }
  }
  // Side by side on the worker threads, but all back before the next frame: the scene on screen is
  // drawn whole when the context returns.
  finishDecoding();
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
    texture->pending_ = {};
    if (texture->gpuHandle != 0) {
      renderer_.releaseTexture(*texture);
    }
  }
  all_.clear();
  pending_.clear();
  figures_.residentBytes = 0;
}

void TextureCache::forgetKnownSizes() {
  knownSizes().clear();
}

} // namespace engine
