// Decoding the generated pictures (every PNG below the asset tree's gfx/, read into memory first):
//
//   BM_DecodePictures/libpng      every picture decoded by libpng (zlib's inflate)
//   BM_DecodePictures/libdeflate  the same with libdeflate's inflate and the engine's unfiltering
//                                 (the engine's choice where it is built with libdeflate)
//   BM_ReadPictureHeaders         what the game's thread does per picture on a drawing renderer:
//                                 read the file and check its header
//
// Counters: pictures, pixel_bytes (decoded RGBA) and file_bytes per pass; bytes_per_second is of
// decoded pixels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"

namespace {

struct Picture {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<Picture> found;
    const std::filesystem::path root = std::filesystem::path(AIRPORT_ASSET_DIR) / "gfx";
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
      if (entry.path().extension() == ".png") {
        if (auto bytes = engine::readPlainFile(entry.path().string())) {
          found.push_back({std::filesystem::relative(entry.path(), root.parent_path()).string(), std::move(*bytes)});
        }
      }
    }
    return found;
  }();
  return all;
}

void BM_DecodePictures(benchmark::State& state, engine::Inflater inflater) {
  if (pictures().empty()) {
    state.SkipWithError("no generated pictures below " AIRPORT_ASSET_DIR "/gfx");
    return;
  }
  if (inflater == engine::Inflater::Fastest && !engine::hasFastInflater()) {
    state.SkipWithError("built without libdeflate");
    return;
  }
  double pixelBytes = 0;
  double fileBytes = 0;
  for (auto _ : state) {
    pixelBytes = 0;
    fileBytes = 0;
    for (const Picture& p : pictures()) {
      std::string error;
      auto image = engine::decodePng(p.bytes, &error, inflater);
      benchmark::DoNotOptimize(image);
      pixelBytes += image ? static_cast<double>(image->rgba.size()) : 0;
      fileBytes += static_cast<double>(p.bytes.size());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(pixelBytes) * state.iterations());
  state.counters["pictures"] = static_cast<double>(pictures().size());
  state.counters["pixel_bytes"] =
      benchmark::Counter(pixelBytes, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
  state.counters["file_bytes"] =
      benchmark::Counter(fileBytes, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
}

void BM_ReadPictureHeaders(benchmark::State& state) {
  const engine::FileSystem files(AIRPORT_ASSET_DIR);
  for (auto _ : state) {
    for (const Picture& p : pictures()) {
      std::string error;
      auto bytes = files.read(p.name, &error);
      auto size = bytes ? engine::readPngSize(*bytes, &error) : std::nullopt;
      benchmark::DoNotOptimize(size);
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures().size());
}

} // namespace

BENCHMARK_CAPTURE(BM_DecodePictures, libpng, engine::Inflater::Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePictures, libdeflate, engine::Inflater::Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPictureHeaders)->Unit(benchmark::kMillisecond);
