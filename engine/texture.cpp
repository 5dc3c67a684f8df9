#include "engine/texture.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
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

// What its GPU copy takes, or will: 4 bytes a pixel until it is known to take fewer.
std::uint64_t pixelBytes(const Texture* t) {
  return static_cast<std::uint64_t>(t->width()) * static_cast<std::uint64_t>(t->height()) * t->bytesPerPixel();
}

// get() and settle() share this message key, so a picture that fails in either place is named
// once.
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
    // A blank line yields no first word and is skipped like a comment.
    if (!(words >> scene) || scene[0] == '#') {
      continue;
    }
    // A third word is accepted only if it starts a comment: "Menu a.png # note" passes, "Menu
    // a.png b.png" fails the whole text. Paths therefore cannot contain spaces.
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
// A static inside a function is ready whenever it is first used, so a static object in another
// source file may call setGameText() before main().
const char*& gameLaterPictures() {
  static const char* text = nullptr;
  return text;
}
} // namespace

// Only the pointer is kept, so the text must outlive its readers. The constant result lets a call
// initialise a static variable.
bool LaterPictures::setGameText(const char* text) {
  gameLaterPictures() = text;
  return true;
}

const char* LaterPictures::gameText() {
  return gameLaterPictures();
}

// An unknown scene gets a shared empty set, so the reference returned is valid either way.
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

// cache_ is null once clear() has run; a texture that outlived the cache must not call back into
// it.
Texture::~Texture() {
  if (cache_ != nullptr) {
    cache_->forget(this);
  }
}

// The old size must be taken off before width_ and height_ change, because count() computes the
// bytes from the current size. Going from 100 x 20 to 200 x 20 takes off 8000 and adds 16000.
// After clear() only the size changes.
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

// Uses the renderer, which must therefore outlive the cache.
TextureCache::~TextureCache() {
  clear();
}

// Made on the first decode, so a renderer that draws nothing never starts the workers.
WorkerPool& TextureCache::pool() {
  if (!pool_) {
    pool_ = std::make_unique<WorkerPool>();
  }
  return *pool_;
}

void TextureCache::count(Texture* texture, int sign) {
  if ((sign > 0) == texture->counted_) {
    return;
  }
  texture->counted_ = sign > 0;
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
    // Until the first scene runs, what it asks for is all it shows: decoded at once.
    if (loadingLater_ || director().runningScene() == nullptr) {
      startDecoding(texture, std::move(*bytes));
    } else {
      // Where it is shown is known once the sprite asking for it is placed: at the next frame.
      texture->file_ = std::move(*bytes);
      texture->fresh_ = true;
      fresh_.insert(texture);
    }
  }
  if (onRequest) {
    onRequest(path, inPlay.value_or(""), true);
  }
  return texture;
}

void TextureCache::startDecoding(Texture* texture, std::vector<std::uint8_t> bytes) {
  ++figures_.decodes;
  texture->pending_ = pool().submit([bytes = std::move(bytes), pack = renderer_.takesPackedPictures()]() {
    Texture::Decoded out;
    out.image = decodePng(bytes, &out.error);
    if (out.image && pack) {
      out.image = packForScreen(std::move(*out.image));
    } else if (out.image) {
      // Packing finds it out on its way; unpacked, an opaque picture is still drawn unblended.
      bool opaque = true;
      for (std::size_t i = 3; i < out.image->rgba.size() && opaque; i += 4) {
        opaque = out.image->rgba[i] == 255;
      }
      out.image->opaque = opaque;
    }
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
  count(texture, -1);
  texture->bytesPerPixel_ = decoded.image->format == PixelFormat::Rgba8888 ? 4 : 2;
  count(texture, +1);
  renderer_.uploadTexture(*texture, *decoded.image);
  ++figures_.uploads;
  return true;
}

void TextureCache::uploadFinished() {
  // A scene's pictures decode within a frame or two of each other: handing them all to the renderer
  // in the frame they are ready would make that one frame long, so each frame takes a share and the
  // rest wait for the next (or for a draw list that shows them on the screen). While a fade still
  // draws the outgoing scene, the share is what the incoming scene's pictures on the screen (the
  // only ones decoding then) need over the frames left before it is drawn, so that none is left
  // for that frame. A picture goes whole (what a new GPU copy costs is mostly making its room, not
  // filling it), and only within the share, but for the frame's first.
  constexpr std::uint64_t kBytesPerFrame = 1ULL << 20;
  std::uint64_t budget = kBytesPerFrame;
  if (const int frames = director().framesBeforeTheIncomingScene(); frames > 0) {
    std::uint64_t left = 0;
    for (const Texture* texture : pending_) {
      left += pixelBytes(texture);
    }
    const auto n = static_cast<std::uint64_t>(frames);
    budget = std::max(budget, (left + n - 1) / n);
  }
  std::uint64_t uploaded = 0;
  const std::vector<Texture*> waiting(pending_.begin(), pending_.end());
  for (Texture* texture : waiting) {
    if (uploaded > 0 && uploaded + pixelBytes(texture) > budget) {
      continue;
    }
    if (settle(texture, false)) {
      uploaded += pixelBytes(texture);
    }
  }
}

namespace {
// Whether a box in design space lies within `screens` screens of the screen: 1 is on it, 2 within
// one screen of it, and so on.
bool within(const Rect& box, Size screen, float screens) {
  const float marginX = (screens - 1) * screen.width;
  const float marginY = (screens - 1) * screen.height;
  return box.maxX() >= -marginX && box.minX() <= screen.width + marginX && box.maxY() >= -marginY &&
         box.minY() <= screen.height + marginY;
}

// Where each picture is shown by the nodes of the running scene that show it.
struct Showing {
  int sprites = 0;
  bool hidden = false;   // one is not visible (where it will show is not known)
  bool onScreen = false; // one is visible on the screen
  bool near = false;     // one is visible within a screen of the screen
  bool inReach = false;  // one is visible within two
};

std::map<const Texture*, Showing> showing(const std::vector<PictureInUse>& inUse, Size screen) {
  std::map<const Texture*, Showing> shown;
  for (const PictureInUse& use : inUse) {
    Showing& showing = shown[use.texture];
    showing.sprites += 1;
    if (use.hidden) {
      showing.hidden = true;
    } else {
      showing.onScreen = showing.onScreen || within(use.box, screen, 1);
      showing.near = showing.near || within(use.box, screen, 2);
      showing.inReach = showing.inReach || within(use.box, screen, 3);
    }
  }
  return shown;
}

} // namespace

void TextureCache::followTheScreen(const DrawList& list, const std::vector<PictureInUse>& inUse) {
  const Size screen = director().designSize();
  const std::map<const Texture*, Showing> shown = showing(inUse, screen);
  // Shown by nothing but sprites of the scene (each holds it once, the cache once more): nothing
  // else may show it somewhere else meanwhile.
  const auto onlySprites = [&shown](const Texture* texture) -> const Showing* {
    const auto it = shown.find(texture);
    return it != shown.end() && texture->referenceCount() == 1 + it->second.sprites ? &it->second : nullptr;
  };
  // While a fade still draws the outgoing scene, what the incoming one shows on the screen decodes
  // beside the outgoing scene's pictures; the rest of what it will soon show waits for the fade's
  // second half, when those have gone (and has that half to decode in: a scene that moves its
  // world into place as the fade ends finds its pictures there).
  const bool settled = !director().drawsTheOutgoingScene();
  const auto wanted = [&](Texture* texture) {
    const Showing* showing = onlySprites(texture);
    if (texture->leaving_) {
      // The outgoing scene's: wanted only where the running scene shows it too.
      if (showing == nullptr) {
        return false;
      }
      texture->leaving_ = false;
    }
    return showing == nullptr || showing->onScreen || (settled && (showing->near || showing->hidden));
  };
  // The largest first: the decoding threads then finish a scene's pictures soonest, rather than
  // one of them starting its background last.
  std::vector<Texture*> fresh(fresh_.begin(), fresh_.end());
  fresh_.clear();
  const auto pixels = [](const Texture* t) {
    return static_cast<std::uint64_t>(t->width()) * static_cast<std::uint64_t>(t->height());
  };
  std::stable_sort(fresh.begin(), fresh.end(),
                   [&](const Texture* a, const Texture* b) { return pixels(a) > pixels(b); });
  for (Texture* texture : fresh) {
    texture->fresh_ = false;
    if (wanted(texture)) {
      startDecoding(texture, std::exchange(texture->file_, {}));
      if (onlySprites(texture) != nullptr) {
        streaming_.insert(texture);
      }
    } else {
      texture->deferred_ = true;
      deferred_.insert(texture);
      count(texture, -1);
      ++figures_.deferred;
    }
  }
  const std::vector<Texture*> deferred(deferred_.begin(), deferred_.end());
  for (Texture* texture : deferred) {
    if (wanted(texture)) {
      decodeDeferred(texture);
    }
  }
  // A fade's outgoing scene shows no more than it shows now: what it does not show on the screen
  // goes, before the incoming scene's pictures come.
  std::set<const Texture*> drawnOnScreen;
  if (!settled) {
    const Size design = director().designSize();
    for (const DrawBatch& batch : list.batches()) {
      if (batch.texture != nullptr && list.onScreen(batch, design)) {
        drawnOnScreen.insert(batch.texture);
      }
    }
  }
  // A live scene's later pictures stay.
  const auto later = [this](const Texture* texture) {
    for (const std::string& name : director().liveSceneNames()) {
      if (later_.of(name).count(texture->name()) != 0) {
        return true;
      }
    }
    return false;
  };
  const std::vector<Texture*> streaming(streaming_.begin(), streaming_.end());
  for (Texture* texture : streaming) {
    if (texture->isPending()) {
      continue;
    }
    const Showing* showing = onlySprites(texture);
    const bool far = showing != nullptr && !showing->hidden && !showing->inReach;
    const bool leaving = !settled && shown.count(texture) == 0 && drawnOnScreen.count(texture) == 0;
    if ((far || leaving) && !later(texture)) {
      streaming_.erase(texture);
      renderer_.releaseTexture(*texture);
      count(texture, -1);
      texture->deferred_ = true;
      texture->leaving_ = leaving;
      deferred_.insert(texture);
      ++figures_.streamedOut;
    }
  }
}

void TextureCache::decodeDeferred(Texture* texture) {
  deferred_.erase(texture);
  texture->deferred_ = false;
  texture->leaving_ = false;
  std::vector<std::uint8_t> bytes = std::exchange(texture->file_, {});
  if (bytes.empty()) {
    std::string error;
    auto read = files_.read(texture->name(), &error);
    if (!read) {
      warnUnloadable(texture->name(), error);
      return;
    }
    bytes = std::move(*read);
  }
  count(texture, +1);
  startDecoding(texture, std::move(bytes));
  streaming_.insert(texture);
  ++figures_.streamedIn;
}

bool TextureCache::followsTheScreen() const {
  return !fresh_.empty() || !deferred_.empty() || !streaming_.empty();
}

void TextureCache::makeResident(const DrawList& list, const std::vector<PictureInUse>& inUse) {
  if (followsTheScreen()) {
    followTheScreen(list, inUse);
  }
  if (pending_.empty() && deferred_.empty()) {
    return;
  }
  uploadFinished();
  // What the frame shows off the screen may come a frame or two later: it is not seen.
  const Size screen = director().designSize();
  for (const DrawBatch& batch : list.batches()) {
    Texture* texture = batch.texture;
    if (texture == nullptr || (!texture->isPending() && !texture->deferred_) || !list.onScreen(batch, screen)) {
      continue;
    }
    if (texture->deferred_) {
      decodeDeferred(texture);
    }
    settle(texture, true);
  }
}

void TextureCache::finishDecoding() {
  const std::vector<Texture*> fresh(fresh_.begin(), fresh_.end());
  fresh_.clear();
  for (Texture* texture : fresh) {
    texture->fresh_ = false;
    startDecoding(texture, std::exchange(texture->file_, {}));
  }
  const std::vector<Texture*> waiting(pending_.begin(), pending_.end());
  for (Texture* texture : waiting) {
    settle(texture, true);
  }
}

void TextureCache::untrack(Texture* texture) {
  pending_.erase(texture);
  fresh_.erase(texture);
  deferred_.erase(texture);
  streaming_.erase(texture);
  texture->fresh_ = false;
  texture->deferred_ = false;
  texture->leaving_ = false;
  texture->file_ = {};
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

std::size_t TextureCache::releaseShownOnlyBy(const std::vector<PictureInUse>& tree,
                                             const std::vector<std::string>& liveScenes) {
  std::map<const Texture*, int> heldBy;
  for (const PictureInUse& use : tree) {
    heldBy[use.texture] += 1;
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
      untrack(texture);
      texture->dropped_ = true;
    }
    texture->release();
  }
  figures_.released += unused.size();
  return unused.size();
}

// Entered in all_ but not in byPath_, so letGo() and size() pass it over while reloadAll() still
// finds it. The autorelease gives up the creating reference: the caller must retain the texture to
// keep it.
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
  untrack(texture);
  count(texture, -1);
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
      if (texture->isPending() || texture->fresh_ || texture->deferred_) {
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
  fresh_.clear();
  deferred_.clear();
  streaming_.clear();
  figures_.residentBytes = 0;
}

void TextureCache::forgetKnownSizes() {
  knownSizes().clear();
}

} // namespace engine
