/*
 * Makes spoilt input for the robustness tests and gives them ways to watch the engine cope with
 * it. AssetCopy copies the asset tree to a temporary folder and overwrites or removes files there,
 * taking its false PNG headers from pngHeaderOnly(). MessageCapture routes the engine's log into
 * one list shared by the whole process, which is why only one may live at a time. inChild() runs a
 * body in a forked process, so that a crash, a hang or a memory limit ends the child and reaches
 * the test as a number.
 */
#include "robustness/damaged_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture.h"

#ifdef AIRPORT_WITH_MIXER
#include "engine/backends/sdl/sdl_sound.h"
#include "tests/support/temp_folder.h"
#endif

namespace fs = std::filesystem;

namespace robust {

namespace {
// The list is kept outside MessageCapture because the log sink is a plain function with no object
// to write to. It outlives each capture and is emptied when the next one is made.
std::vector<std::string>& captured() {
  static std::vector<std::string> lines;
  return lines;
}
void capture(const std::string& line) {
  captured().push_back(line);
}

// Most significant byte first, as PNG stores its numbers: 100000 is 0x000186A0 and becomes 00 01
// 86 A0.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(v >> shift));
  }
}

// The CRC-32 that PNG puts after each chunk, worked out bit by bit without a table. The value is
// inverted at the start and again at the end; leaving out either would make a decoder reject the
// chunk.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) {
      c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    }
  }
  return c ^ 0xFFFFFFFFU;
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length has been written, because the checksum covers the type and the data but
  // not the length. For IEND, with no data, the length is 0 and the checksum covers just the four
  // letters.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}
} // namespace

const char* damageName(Damage d) {
  switch (d) {
  case Damage::Missing:
    return "Missing";
  case Damage::Truncated:
    return "Truncated";
  case Damage::Empty:
    return "Empty";
  case Damage::WrongMagic:
    return "WrongMagic";
  case Damage::HugeHeader:
    return "HugeHeader";
  case Damage::BigHeader:
    return "BigHeader";
  case Damage::NotAPng:
    return "NotAPng";
  }
  return "?";
}

// The signature and checksums are right, so a decoder gets as far as believing the size. The data
// stays at 16 bytes whatever size is claimed: a single RGBA row 16000 pixels wide would need
// 64001, counting its filter byte.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
  chunk(out, "IHDR", header);
  // A few rows' worth of zeros, deflated as one stored block of 16 bytes.
  std::vector<std::uint8_t> rows{0x78, 0x01, 0x01, 0x10, 0x00, 0xEF, 0xFF};
  rows.insert(rows.end(), 16, 0);
  // The Adler-32 sum of the sixteen zeros: the low half stays 1, and the high half adds that 1
  // sixteen times, giving 0x0010.
  rows.insert(rows.end(), {0x00, 0x10, 0x00, 0x01});
  chunk(out, "IDAT", rows);
  chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> blackOneBitPng(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // One bit a pixel, rounded up to whole bytes: 16384 pixels take 2048 bytes and 9 would take 2.
  // Zero bits are black, and this one row serves for the whole height. It is built before setjmp
  // so that a jump back does not skip its destructor.
  std::vector<png_byte> row((width + 7) / 8, 0);
  // libpng reports an error by jumping back to here. Whatever was written so far is then dropped
  // and an empty vector returned.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "cannot write a " << width << " x " << height << " PNG";
    return {};
  }
  // Output is appended to the vector instead of a file; the flush function is empty because
  // nothing is held back.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + n);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (std::uint32_t y = 0; y < height; ++y) {
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// GCC defines a macro under the address sanitizer, while Clang answers through __has_feature. The
// second test is nested because a compiler without __has_feature could not parse its use in the
// same condition.
bool memoryLimitsApply() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

namespace {
// The first number in statm is the process's whole address space in pages, so the limit is what is
// held now plus the headroom: 50000 pages of 4096 bytes and 1000000 more make 205800000. The hard
// limit is lowered too and an ordinary process cannot raise it again, so this belongs in a child.
bool limitAddressSpace(std::size_t headroom) {
  std::size_t pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%zu", &pages) != 1) {
      pages = 0;
    }
    std::fclose(f);
  }
  const auto held = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const rlimit limit{held + headroom, held + headroom};
  // When the size could not be read, setrlimit is not called at all: a limit of the headroom alone
  // could lie below what is already held.
  return pages != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}
} // namespace

// The body's result comes back only as an exit status, so it must fit in 0 to 255 (256 would
// arrive as 0), and changes it makes to memory are lost to the parent. The child leaves by _exit,
// which skips the static destructors and exit handlers inherited from the test program.
int inChild(const ChildLimits& limits, const std::function<int()>& body) {
  // Empties the output buffers before they are duplicated by the fork; otherwise text still
  // waiting could be printed by both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot fork";
    return -1;
  }
  if (child == 0) {
    ::alarm(limits.seconds);
    // Set after the fork, so the test program keeps its own limits. Status 100 means the limit
    // could not be set and the body never ran, so a body should not return 100 itself.
    if (limits.headroom != 0 && !limitAddressSpace(limits.headroom)) {
      ::_exit(100);
    }
    // Whatever escapes the body ends the child as it would end the game: std::terminate, abort.
    const auto run = [&body]() noexcept { return body(); };
    ::_exit(run());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by signal 11, for example, gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

AssetCopy::AssetCopy() {
  // A local, writable string, because mkdtemp puts the folder's real name into it in place.
  std::string pattern = test_support::tempPattern("airport-robust-assets");
  root_ = ::mkdtemp(pattern.data());
  fs::copy(AIRPORT_ASSET_DIR, root_, fs::copy_options::recursive);
  // The null renderer remembers picture sizes by path; this tree is new.
  engine::TextureCache::forgetKnownSizes();
}

AssetCopy::~AssetCopy() {
  // The form of remove_all that takes an error code is used so that a failed removal does not
  // throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  engine::TextureCache::forgetKnownSizes();
}

std::vector<std::string> AssetCopy::files(const std::string& folder, const std::string& extension) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root_ + "/" + folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) {
      names.push_back(fs::relative(entry.path(), root_).string());
    }
  }
  // Directory iteration has no fixed order; sorting gives the same list on each run.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> AssetCopy::damage(const std::string& folder, const std::string& extension, Damage how,
                                           const std::function<bool(const std::string&)>& which) {
  std::vector<std::string> done;
  // The names are all collected before the first file is touched, so removing files does not
  // disturb the directory walk.
  for (const auto& name : files(folder, extension)) {
    if (!which || which(name)) {
      damageFile(name, how);
      done.push_back(name);
    }
  }
  return done;
}

void AssetCopy::damageFile(const std::string& name, Damage how) {
  const std::string path = root_ + "/" + name;
  std::string bytes = readFile(path);
  switch (how) {
  case Damage::Missing:
    fs::remove(path);
    // Returns at once, since the write at the end would create the file again.
    return;
  case Damage::Truncated:
    bytes.resize(bytes.size() / 2);
    break;
  case Damage::Empty:
    bytes.clear();
    break;
  case Damage::WrongMagic:
    if (!bytes.empty()) {
      // XOR with a value other than zero is sure to change the byte: 0x89 becomes 0xDC. Doing it
      // twice would restore the file.
      bytes[0] = static_cast<char>(bytes[0] ^ 0x55);
    }
    break;
  case Damage::HugeHeader:
  case Damage::BigHeader: {
    const auto png = how == Damage::HugeHeader ? pngHeaderOnly(100000, 100000) : pngHeaderOnly(16000, 16000);
    bytes.assign(png.begin(), png.end());
    break;
  }
  case Damage::NotAPng:
    bytes = "this is not a picture, nor a sound, nor a font\n";
    break;
  }
  writeFile(path, bytes);
}

MessageCapture::MessageCapture() {
  captured().clear();
  engine::log::setSink(&capture);
}

MessageCapture::~MessageCapture() {
  engine::log::setSink(nullptr);
}

// A reference to the live list, not a snapshot: it grows with later messages and is emptied by the
// next capture.
const std::vector<std::string>& MessageCapture::lines() const {
  return captured();
}

std::vector<std::string> MessageCapture::containing(const std::string& text) const {
  std::vector<std::string> out;
  for (const auto& line : captured()) {
    if (line.find(text) != std::string::npos) {
      out.push_back(line);
    }
  }
  return out;
}

std::vector<std::string> MessageCapture::repeated() const {
  std::map<std::string, int> seen;
  std::vector<std::string> out;
  for (const auto& line : captured()) {
    // Equal to 2, not at least 2, so a line that came five times is listed once. The order is that
    // of the second appearances: a, b, b, a gives b, a.
    if (++seen[line] == 2) {
      out.push_back(line);
    }
  }
  return out;
}

#ifdef AIRPORT_WITH_MIXER
int withSilentMixer(const std::function<int(engine::sdl::MixerSound& mixer, const MessageCapture& messages)>& body) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Made before the mixer so that messages from its opening are caught, and therefore destroyed
  // after it.
  const MessageCapture messages;
  engine::log::resetOnce(); // no runtime here to start the count afresh
  engine::sdl::MixerSound mixer;
  if (!mixer.open()) {
    return 0;
  }
  // The body runs while the mixer is open, so it cannot see messages that come from closing it.
  const int result = body(mixer, messages);
  mixer.close();
  return result;
}
#endif

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes can be read back as
  // soon as the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  writeFile(path, std::string(bytes.begin(), bytes.end()));
}

void writeHoleFile(const std::string& path, std::size_t size) {
  // Emptied first, so that no old contents remain at the front when the file is stretched to its
  // size.
  writeFile(path, std::string());
  fs::resize_file(path, size);
}

} // namespace robust
