// Textures and the texture cache: one texture per path, loaded on first use and shared.
//
// With a renderer that draws, a picture asked for is read and its header checked at once (its size
// is known from there), and its pixels are decoded on worker threads; each frame the pictures
// decoded so far go to the GPU, and a frame about to draw one still being decoded waits for it
// alone. A scene's pictures therefore decode side by side while the outgoing scene fades, and the
// game's thread never decodes one itself. A renderer that draws nothing needs sizes only.
//
// What the cache holds is bounded: on a change of scene it lets go of every picture nothing else
// holds, except those a live scene will show later (its later pictures, given by the game, which
// are loaded as soon as that scene is asked for).
//
// A scrolling world is loaded as it comes near the screen: a picture that only sprites of the
// running scene show, all of them far off the screen when it is first seen, is neither decoded nor
// on the GPU until one of them comes within a screen of it; and it goes from the GPU again once all
// of them are more than two screens away. While a fade brings a scene in, of its pictures only those
// on the screen decode beside the outgoing scene's; the rest from the fade's second half, when the
// outgoing scene is no longer drawn. A frame waits only for pictures it shows on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

namespace engine {

class DrawList;
class Renderer;
class FileSystem;
class TextureCache;
class WorkerPool;

class Texture : public Ref {
public:
  using Source = std::function<std::optional<Image>()>;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // True while its pixels are still being decoded.
  [[nodiscard]] bool isPending() const { return pending_.valid(); }
  // Of its GPU copy: 2 once its pixels are packed 16 bits each, 4 otherwise.
  [[nodiscard]] unsigned bytesPerPixel() const { return bytesPerPixel_; }

  // The renderer's handle for its GPU copy (0 when none), and whether every pixel of it is opaque
  // (it is drawn without blending then).
  std::uintptr_t gpuHandle = 0;
  bool opaque = false;

  // For textures made from pixels (labels): replaces the pixels.
  void replace(const Image& image);

private:
  friend class TextureCache;
  struct Decoded {
    std::optional<Image> image;
    std::string error;
  };
  Texture(TextureCache* cache, std::string name, int width, int height, Source source);
  ~Texture() override;

  TextureCache* cache_;
  std::string name_;
  int width_;
  int height_;
  // Pixels made again after the graphics context is lost (labels); pictures are read again.
  Source source_;
  bool picture_ = false;
  bool reloading_ = false;
  unsigned bytesPerPixel_ = 4;
  // Its memory is in the figures (from when it is asked for or decoding, to when its GPU copy goes).
  bool counted_ = false;
  // Asked for, and not yet seen where it is shown: it is decoded, or deferred, at the next frame.
  bool fresh_ = false;
  // Not decoded yet, its file's bytes kept: shown only by sprites far off the screen, or by sprites
  // of a scene a fade is bringing in that are not on the screen.
  bool deferred_ = false;
  // Let go from the GPU as a fade's outgoing scene did not show it on the screen.
  bool leaving_ = false;
  std::vector<std::uint8_t> file_;
  // Its GPU copy went while a scene that is no longer drawn still held it (see releaseShownOnlyBy).
  bool dropped_ = false;
  std::future<Decoded> pending_;
};

// Which pictures each scene (by name) shows after it has started: "SceneName gfx/Picture.png" a
// line, '#' starting a comment.
class LaterPictures {
public:
  // Nothing (and the line and reason in *error) when a line is not a scene name and a picture.
  static std::optional<LaterPictures> parse(const std::string& text, std::string* error);
  void add(const std::string& scene, const std::string& picture) { byScene_[scene].insert(picture); }
  [[nodiscard]] const std::set<std::string>& of(const std::string& scene) const;
  [[nodiscard]] const std::map<std::string, std::set<std::string>>& all() const { return byScene_; }
  // The text parse() reads, scenes and pictures in order.
  [[nodiscard]] std::string text() const;
  [[nodiscard]] bool empty() const { return byScene_.empty(); }

  // The game's own list, in parse()'s text, given once (a static object of the game's) for every
  // runtime made afterwards.
  static bool setGameText(const char* text);
  [[nodiscard]] static const char* gameText();

private:
  std::map<std::string, std::set<std::string>> byScene_;
};

struct PictureFigures {
  std::size_t loads = 0;           // pictures read into the cache
  std::size_t decodes = 0;         // of those, decoded on the worker threads
  std::size_t uploads = 0;         // pixels handed to the renderer
  std::size_t waits = 0;           // times a frame waited for a picture still decoding
  double waitedMs = 0;             // how long in all
  std::size_t lateLoads = 0;       // pictures loaded while a scene was in play (each a stall)
  std::size_t deferred = 0;        // times a picture shown only far off the screen was left undecoded
  std::size_t streamedIn = 0;      // of those, decoded as a sprite showing it came near
  std::size_t streamedOut = 0;     // GPU copies let go as their sprites went far away again
  std::size_t released = 0;        // pictures let go on changes of scene
  std::uint64_t residentBytes = 0; // the GPU copies of every picture cached now (4 bytes a pixel until decoded)
  std::uint64_t mostResidentBytes = 0;
};

// A picture that a node shows whole in a box of its own (a sprite's), where it is in design space,
// and whether that node or one above it is hidden. The director hands the cache those of the
// scenes' trees.
struct PictureInUse {
  const Texture* texture = nullptr;
  Rect box;
  bool hidden = false;
};

class TextureCache {
public:
  TextureCache(const FileSystem& files, Renderer& renderer);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture of a picture file, loaded once; nullptr (after one message naming the file) when
  // the file is missing or not a valid PNG. With a drawing renderer its pixels may still be on their
  // way (see the top of this file).
  Texture* get(const std::string& path);
  // A texture made from pixels rather than a file (not shared by path); `source` makes its pixels
  // again after the graphics context is lost.
  Texture* createFromImage(const std::string& name, const Image& image, Texture::Source source);
  // After the graphics context was lost: every texture goes to the GPU again (pictures decoded anew
  // on the worker threads, each before it is next drawn).
  void reloadAll();
  [[nodiscard]] std::size_t size() const { return byPath_.size(); }
  [[nodiscard]] std::size_t reloadCount() const { return reloads_; }
  void clear();

  // Whether makeResident follows the screen now (some picture waits to be decoded or may go as its
  // sprites scroll away), and so wants the running scene's pictures in use.
  [[nodiscard]] bool followsTheScreen() const;
  // Decodes the pictures asked for since the last frame and those of the running scene (`inUse`:
  // the pictures its tree shows, where) that come near the screen, lets go of those that went far
  // away, hands the renderer every picture decoded so far, then waits for those `list` draws on the
  // screen that are still decoding: after it, everything the list shows on the screen has its GPU
  // copy (or never will).
  void makeResident(const DrawList& list, const std::vector<PictureInUse>& inUse);
  // Waits for every picture still decoding (and those asked for, which it starts) and hands it to
  // the renderer.
  void finishDecoding();
  // Pictures waiting for a sprite to come near the screen.
  [[nodiscard]] std::size_t deferredCount() const { return deferred_.size(); }

  // The game's later pictures per scene; loadLater(scene) loads them (when the scene is asked
  // for), and they stay cached while that scene lives.
  void setLaterPictures(LaterPictures later) { later_ = std::move(later); }
  [[nodiscard]] const LaterPictures& laterPictures() const { return later_; }
  void loadLater(const std::string& scene);
  // Lets go of every picture that nothing but the cache holds, except the later pictures of the
  // scenes named; returns how many went.
  std::size_t releaseUnused(const std::vector<std::string>& liveScenes);
  // The same, and also of every picture that only the nodes showing it in `tree` hold besides (the
  // pictures in use of a leaving scene no longer drawn); their GPU copies go at once, and asking for
  // one again loads it anew.
  std::size_t releaseShownOnlyBy(const std::vector<PictureInUse>& tree, const std::vector<std::string>& liveScenes);

  // Whether a picture asked for now would stall a scene in play, and which scene: the director
  // says so (not while a scene is being made, nor before its first frame).
  std::function<std::optional<std::string>()> sceneInPlay;
  // Told of every picture found or loaded, with the scene in play then (empty when none).
  std::function<void(const std::string& path, const std::string& sceneInPlay, bool loaded)> onRequest;
  [[nodiscard]] const PictureFigures& figures() const { return figures_; }
  // The pictures loaded while a scene was in play, as "Scene gfx/Picture.png".
  [[nodiscard]] const std::vector<std::string>& lateLoads() const { return lateLoads_; }

  // Pictures that a renderer without pixels needs only the size of are checked once per process
  // (their headers and chunks, see checkPng).
  static void forgetKnownSizes();

private:
  friend class Texture;
  void forget(Texture* texture);
  // Lets go of the pictures held by nothing but the cache and the references counted in `heldBy`,
  // except the later pictures of the scenes named.
  std::size_t letGo(const std::vector<std::string>& liveScenes, const std::map<const Texture*, int>& heldBy);
  void startDecoding(Texture* texture, std::vector<std::uint8_t> bytes);
  // The running scene's pictures in use, where they are: fresh pictures decoded or deferred,
  // deferred ones that came near decoded, streaming ones that went far away let go.
  void followTheScreen(const DrawList& list, const std::vector<PictureInUse>& inUse);
  void decodeDeferred(Texture* texture);
  void untrack(Texture* texture);
  // Hands the texture its decoded pixels (waiting for them when told to); false when not ready.
  bool settle(Texture* texture, bool wait);
  void uploadFinished();
  void count(Texture* texture, int sign);
  WorkerPool& pool();

  const FileSystem& files_;
  Renderer& renderer_;
  std::map<std::string, Texture*> byPath_;
  std::map<Texture*, bool> all_;
  std::set<Texture*> pending_;
  std::set<Texture*> fresh_;
  std::set<Texture*> deferred_;
  std::set<Texture*> streaming_; // decoded where they are shown: they go again when shown far away
  std::unique_ptr<WorkerPool> pool_;
  LaterPictures later_;
  bool loadingLater_ = false;
  std::size_t reloads_ = 0;
  PictureFigures figures_;
  std::vector<std::string> lateLoads_;
};

} // namespace engine
