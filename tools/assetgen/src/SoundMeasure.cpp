#include "SoundMeasure.h"

#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>

namespace assetgen {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::size_t kFftSize = 2048;

// In place, radix 2; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * kPi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1, 0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

double dB(double amplitude) {
  return 20 * std::log10(std::max(amplitude, 1e-9));
}

// The 50 ms blocks the loudness is taken over, as [at, end) ranges; a last block shorter than half
// of one is left out (unless it is the only one).
template <typename Each> void forEachBlock(const std::vector<float>& samples, Each each) {
  const auto block = static_cast<std::size_t>(std::lround(0.05 * kSampleRate));
  bool any = false;
  for (std::size_t at = 0; at < samples.size(); at += block) {
    const std::size_t end = std::min(samples.size(), at + block);
    if (end - at < block / 2 && any) {
      break;
    }
    any = true;
    each(at, end);
  }
}

// Each block's power spectrum (one side, bins up to half the rate), scaled so that the bins add
// up to the block's mean square.
struct Blocks {
  std::vector<std::vector<double>> spectra;
};

Blocks spectra(const std::vector<float>& samples) {
  Blocks out;
  std::vector<std::complex<double>> buf(kFftSize);
  forEachBlock(samples, [&](std::size_t at, std::size_t end) {
    std::fill(buf.begin(), buf.end(), std::complex<double>(0, 0));
    for (std::size_t i = at; i < end; ++i) {
      buf[i - at] = samples[i];
    }
    fft(buf);
    // Parseval: the bins' squares add up to kFftSize times the block's sum of squares.
    const double scale = 1.0 / (static_cast<double>(kFftSize) * static_cast<double>(end - at));
    std::vector<double> power(kFftSize / 2 + 1);
    for (std::size_t k = 0; k <= kFftSize / 2; ++k) {
      const double twice = k == 0 || k == kFftSize / 2 ? 1 : 2;
      power[k] = std::norm(buf[k]) * scale * twice;
    }
    out.spectra.push_back(std::move(power));
  });
  return out;
}

double binHz(std::size_t k) {
  return static_cast<double>(k) * kSampleRate / static_cast<double>(kFftSize);
}

const std::vector<double>& weights() {
  static const std::vector<double> w = [] {
    std::vector<double> v(kFftSize / 2 + 1);
    for (std::size_t k = 0; k < v.size(); ++k) {
      v[k] = aWeight(binHz(k)) * aWeight(binHz(k));
    }
    return v;
  }();
  return w;
}

// The RMS over the blocks of the given powers that are no more than 20 dB below the loudest (20 dB
// in amplitude is a hundredth in power).
double gated(const std::vector<double>& blocks) {
  const double loudest = blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end());
  double sum = 0;
  std::size_t count = 0;
  for (double b : blocks) {
    if (b >= loudest / 100 && b > 0) {
      sum += b;
      ++count;
    }
  }
  return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

std::vector<double> weightedPowers(const Blocks& b) {
  const std::vector<double>& w = weights();
  std::vector<double> powers;
  powers.reserve(b.spectra.size());
  for (const auto& s : b.spectra) {
    double sum = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
      sum += s[k] * w[k];
    }
    powers.push_back(sum);
  }
  return powers;
}

} // namespace

double aWeight(double hz) {
  auto ra = [](double f) {
    const double f2 = f * f;
    const double c1 = 20.598997 * 20.598997, c2 = 107.65265 * 107.65265, c3 = 737.86223 * 737.86223,
                 c4 = 12194.217 * 12194.217;
    return c4 * f2 * f2 / ((f2 + c1) * std::sqrt((f2 + c2) * (f2 + c3)) * (f2 + c4));
  };
  return hz <= 0 ? 0 : ra(hz) / ra(1000);
}

double loudnessA(const std::vector<float>& samples) {
  return gated(weightedPowers(spectra(samples)));
}

double loudness(const std::vector<float>& samples) {
  std::vector<double> powers;
  forEachBlock(samples, [&](std::size_t at, std::size_t end) {
    double sum = 0;
    for (std::size_t i = at; i < end; ++i) {
      sum += static_cast<double>(samples[i]) * samples[i];
    }
    powers.push_back(sum / static_cast<double>(end - at));
  });
  return gated(powers);
}

SoundFigures measureSound(const std::vector<float>& samples, bool loop) {
  SoundFigures f;
  if (samples.empty()) {
    return f;
  }
  f.seconds = static_cast<double>(samples.size()) / kSampleRate;
  const Blocks b = spectra(samples);
  f.levelA = dB(gated(weightedPowers(b)));
  float peak = 0;
  for (float v : samples) {
    peak = std::max(peak, std::fabs(v));
  }
  f.peak = dB(peak);

  double total = 0, high = 0, band = 0, moment = 0;
  for (const auto& s : b.spectra) {
    for (std::size_t k = 1; k < s.size(); ++k) {
      const double hz = binHz(k);
      total += s[k];
      moment += s[k] * hz;
      if (hz > 3000) {
        high += s[k];
      } else if (hz >= 300) {
        band += s[k];
      }
    }
  }
  if (total > 0) {
    f.above3k = high / total;
    f.speakerBand = band / total;
    f.centre = moment / total;
  }

  // Dips, gaps and the end, from 10 ms blocks against the plain (unweighted) level; a loop's
  // blocks run on across its seam.
  const double level = loudness(samples);
  const auto block = static_cast<std::size_t>(std::lround(0.01 * kSampleRate));
  const std::size_t n = samples.size();
  const std::size_t span = loop ? n + block : n;
  std::vector<double> rms;
  const std::size_t hop = block / 2;
  for (std::size_t at = 0; at + block <= span; at += hop) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i) {
      const double v = samples[i % n];
      sum += v * v;
    }
    rms.push_back(std::sqrt(sum / static_cast<double>(block)));
  }
  if (rms.empty() || level <= 0) {
    return f;
  }
  const double quiet = level * std::pow(10.0, -30.0 / 20);
  double deepest = rms.front();
  std::size_t run = 0, longest = 0;
  for (double r : rms) {
    deepest = std::min(deepest, r);
    run = r < quiet ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  if (loop) {
    f.deepestDip = std::min(0.0, dB(deepest / level));
    // Runs of half-overlapping blocks: a run of k blocks covers (k + 1) / 2 of them.
    f.longestGap = longest == 0 ? 0 : static_cast<double>(longest + 1) / 2 * 0.01;
  } else {
    f.endLevel = dB(rms.back() / level);
    const double loud = level * std::pow(10.0, -6.0 / 20);
    std::size_t last = 0;
    for (std::size_t i = 0; i < rms.size(); ++i) {
      if (rms[i] >= loud) {
        last = i;
      }
    }
    const double lastEnd = static_cast<double>(last * hop + block) / kSampleRate;
    f.fadeOut = std::max(0.0, f.seconds - lastEnd);
  }
  return f;
}

} // namespace assetgen
