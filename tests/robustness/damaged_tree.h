// Damaged copies of the generated asset tree, and a capture of the engine's one-line messages, for
// checking that bad input is reported once and the game runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#ifdef AIRPORT_WITH_MIXER
namespace engine::sdl {
class MixerSound;
} // namespace engine::sdl
#endif

namespace robust {

// How a file is spoilt.
enum class Damage {
  Missing,    // removed
  Truncated,  // its first half only
  Empty,      // zero bytes
  WrongMagic, // first byte changed
  HugeHeader, // a PNG whose header claims 100000 x 100000 pixels
  BigHeader,  // a PNG whose header claims 16000 x 16000 pixels (within the size limit) and no data
  NotAPng,    // plain text
};
const char* damageName(Damage d);

// A fresh copy of the generated tree (gfx/, sfx/, fonts/) in a new temporary folder, removed when
// the object goes.
class AssetCopy {
public:
  AssetCopy();
  AssetCopy(const AssetCopy&) = delete;
  AssetCopy& operator=(const AssetCopy&) = delete;
  ~AssetCopy();

  [[nodiscard]] const std::string& root() const { return root_; }
  // Relative names ("gfx/BG.png") of the files below `folder` with the given extension.
  [[nodiscard]] std::vector<std::string> files(const std::string& folder, const std::string& extension) const;
  // Spoils every such file for which `which` holds (all when not given); returns their names.
  std::vector<std::string> damage(const std::string& folder, const std::string& extension, Damage how,
                                  const std::function<bool(const std::string&)>& which = {});
  void damageFile(const std::string& name, Damage how);

private:
  std::string root_;
};

// A PNG file of one chunk of header and an end, declaring width x height RGBA pixels.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height);

// A whole, valid PNG of width x height black pixels at one bit of grey each, deflated as tightly as
// it goes: some 33 kB for 16384 x 16384, a gigabyte once decoded as RGBA.
std::vector<std::uint8_t> blackOneBitPng(std::uint32_t width, std::uint32_t height);

// Whether a child process under a limit of address space runs out of memory as a device does
// (bad_alloc, a null from malloc); under the address sanitizer it is reported and ended instead.
bool memoryLimitsApply();

struct ChildLimits {
  // Bytes of address space the child may take beyond what it holds when it starts (0: no limit).
  std::size_t headroom = 0;
  // Seconds of wall time before the child is ended (SIGALRM): a game that waits for good.
  unsigned seconds = 60;
};
// Runs `body` in a child process under those limits; its exit status, or 128 + the signal that
// ended it (134: an abort, as from an exception that nothing caught; 142: the time ran out).
int inChild(const ChildLimits& limits, const std::function<int()>& body);

// Collects every engine message while it lives (one instance at a time).
class MessageCapture {
public:
  MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;
  ~MessageCapture();
  [[nodiscard]] const std::vector<std::string>& lines() const;
  // The lines that contain `text`.
  [[nodiscard]] std::vector<std::string> containing(const std::string& text) const;
  // Lines that came more than once.
  [[nodiscard]] std::vector<std::string> repeated() const;
};

#ifdef AIRPORT_WITH_MIXER
// The desktop mixer on SDL's silent device (which mixes as a real one would), with the engine's
// messages counted afresh: what `body` returns, or 0 when there is no device at all (nothing is
// read then).
int withSilentMixer(const std::function<int(engine::sdl::MixerSound& mixer, const MessageCapture& messages)>& body);
#endif

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A file of `size` zero bytes that takes no room on the disk.
void writeHoleFile(const std::string& path, std::size_t size);

} // namespace robust
