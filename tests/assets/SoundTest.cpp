// The sounds as a player hears them: decoded from the generated Ogg Vorbis files.
#include "Manifest.h"
#include "SoundMeasure.h"
#include "Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// A failed decode keeps ok false and rate 0, for which seconds() answers 0 instead of dividing by
// zero. The length is samples over rate, which takes the sound as a single channel.
struct Decoded {
  bool ok = false;
  int rate = 0;
  std::vector<float> samples;
  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

Decoded decode(const std::string& name) {
  Decoded d;
  // A file that cannot be opened gives no bytes; ok then depends on whether decodeOgg() returns
  // samples.
  std::ifstream in(fs::path(AIRPORT_ASSET_DIR) / (name + ".ogg"), std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto samples = decodeOgg(bytes);
  if (samples) {
    d.ok = true;
    d.rate = kSampleRate;
    d.samples = std::move(*samples);
  }
  return d;
}

float peakOf(const Decoded& d) {
  return std::accumulate(d.samples.begin(), d.samples.end(), 0.0f,
                         [](float m, float v) { return std::max(m, std::fabs(v)); });
}

std::vector<SoundRow> soundRows() {
  return parseSounds(readFile(ASSETGEN_SOUNDS), ASSETGEN_SOUNDS, soundKinds());
}

// Fundamental frequency of a voice: the median over its loud parts of the period found by the
// cumulative-mean-normalised difference function (which does not jump an octave as plain
// autocorrelation does), searched between 60 and 500 Hz.
double pitchOf(const Decoded& d) {
  // Windows last 1/25 s, long enough for two periods at 60 Hz. The shifts tried run from the
  // period of 500 Hz to that of 60 Hz: at 44100 samples per second, from 88 to 735.
  const size_t win = static_cast<size_t>(d.rate / 25), tmax = static_cast<size_t>(d.rate / 60);
  const size_t tmin = static_cast<size_t>(d.rate / 500);
  float peak = 0;
  for (float v : d.samples) {
    peak = std::max(peak, std::fabs(v));
  }
  std::vector<double> found;
  // Windows overlap by half. The bound leaves room for the largest shift, so st + i + t stays
  // inside the samples; a sound shorter than that yields no window and the result is 0.
  for (size_t st = 0; st + win + tmax < d.samples.size(); st += win / 2) {
    float loud = 0;
    for (size_t i = 0; i < win; ++i) {
      loud = std::max(loud, std::fabs(d.samples[st + i]));
    }
    // Pauses and fading ends, under 30% of the peak, would give chance periods.
    if (loud < 0.3f * peak) {
      continue;
    }
    std::vector<double> norm(tmax + 1, 1.0);
    double running = 0;
    // Starts at 1 and not at tmin, because each value is divided by the mean of all differences up
    // to it. The result is near 0 where the shift matches a period.
    for (size_t t = 1; t <= tmax; ++t) {
      double diff = 0;
      for (size_t i = 0; i < win; ++i) {
        const double x = d.samples[st + i] - d.samples[st + i + t];
        diff += x * x;
      }
      running += diff;
      // In a constant stretch all differences are 0; 1.0 marks it as no match and avoids dividing
      // by zero.
      norm[t] = running > 0 ? diff * static_cast<double>(t) / running : 1.0;
    }
    size_t best = tmin;
    for (size_t t = tmin; t <= tmax; ++t) {
      // Takes the first dip below 0.2 and follows it to its bottom. A period of 200 samples also
      // dips at 400 and 600, and choosing the deepest could land there and halve the pitch.
      // Without such a dip, the lowest value seen is used.
      if (norm[t] < 0.2) {
        best = t;
        while (best + 1 <= tmax && norm[best + 1] < norm[best]) {
          ++best;
        }
        break;
      }
      if (norm[t] < norm[best]) {
        best = t;
      }
    }
    found.push_back(static_cast<double>(d.rate) / static_cast<double>(best));
  }
  if (found.empty()) {
    return 0;
  }
  std::sort(found.begin(), found.end());
  // The median, so a few windows with a wrong period do not shift the result.
  return found[found.size() / 2];
}

} // namespace

TEST(Sounds, EveryRowDecodesAndIsShort) {
  for (const auto& row : soundRows()) {
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name << ".ogg does not decode";
    EXPECT_GT(d.seconds(), 0.03) << row.name;
    EXPECT_LT(d.seconds(), 20.0) << row.name;
    EXPECT_GT(peakOf(d), 0.1f) << row.name << " is silent";
  }
}

// Every effect and voice plays at one loudness as the ear weighs it (A-weighted, within 1 dB), so
// none drowns another and none is lost on a small speaker, and the music is at least 4 dB quieter
// than they are, so what the child does is heard over it.
TEST(Sounds, EffectsAndVoicesShareOneLoudnessAndTheMusicIsQuieter) {
  const double oneDb = std::pow(10.0, 1.0 / 20);
  double quietest = 1;
  double loudest = 0;
  std::string quietestName;
  std::string loudestName;
  int music = 0;
  for (const auto& row : soundRows()) {
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    const double level = loudnessA(d.samples);
    if (row.kind == "tune") {
      ++music;
      EXPECT_LE(level, kEffectLoudness / std::pow(10.0, 4.0 / 20)) << row.name << " is music at " << level;
    }
    EXPECT_NEAR(std::log10(level / targetLoudness(row)) * 20, 0, 1.0)
        << row.name << " plays at " << level << ", not at " << targetLoudness(row);
    if (row.kind != "tune") {
      if (level < quietest) {
        quietest = level;
        quietestName = row.name;
      }
      if (level > loudest) {
        loudest = level;
        loudestName = row.name;
      }
    }
  }
  EXPECT_GE(music, 2);
  std::cout << "[ loudness ] A-weighted, effects and voices from " << quietest << " (" << quietestName << ") to "
            << loudest << " (" << loudestName << "), " << 20 * std::log10(loudest / quietest) << " dB apart\n";
  EXPECT_LE(loudest / quietest, oneDb * oneDb);
}

// A machine's sound is its hum, and a phone or tablet speaker plays nothing below about 300 Hz:
// most of a hum's energy lies between 300 Hz and 3 kHz, where those speakers play.
TEST(Sounds, MachinesAreHeardOnASmallSpeaker) {
  int hums = 0;
  for (const auto& row : soundRows()) {
    if (row.kind != "hum") {
      continue;
    }
    ++hums;
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    const SoundFigures f = measureSound(d.samples, row.options.flag("loop"));
    EXPECT_GE(f.speakerBand, 0.5) << row.name << ": only " << 100 * f.speakerBand
                                  << " % of its energy lies between 300 Hz and 3 kHz";
  }
  EXPECT_GE(hums, 3) << "the car, the conveyor and the scanner at least";
}

// What plays again and again while a child rubs, wipes or collects stars must not hiss: little of
// its energy lies above 3 kHz.
TEST(Sounds, RepeatedSoundsDoNotHiss) {
  for (const char* name : {"sfx/gosokLap", "sfx/gosokSpon", "sfx/gosokPel", "sfx/wipol", "sfx/star"}) {
    const Decoded d = decode(name);
    ASSERT_TRUE(d.ok) << name;
    const SoundFigures f = measureSound(d.samples, false);
    EXPECT_LE(f.above3k, 0.1) << name << ": " << 100 * f.above3k << " % of its energy lies above 3 kHz";
  }
}

// A rubbing loop is a run of strokes, each of its own strength: the loop does not tick like a
// clock: the loudest of its strokes is 1 dB or more above the quietest.
TEST(Sounds, RubbingStrokesDifferFromEachOther) {
  for (const auto& row : soundRows()) {
    if (row.kind != "rub") {
      continue;
    }
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    const double dur = row.options.num("dur");
    const auto strokes = static_cast<size_t>(std::lround(row.options.num("rate") * dur));
    ASSERT_GE(strokes, 4u) << row.name << " repeats after fewer than four strokes";
    const size_t each = d.samples.size() / strokes;
    std::vector<double> strengths;
    for (size_t k = 0; k < strokes; ++k) {
      double sum = 0;
      for (size_t i = k * each; i < (k + 1) * each; ++i) {
        sum += static_cast<double>(d.samples[i]) * d.samples[i];
      }
      strengths.push_back(std::sqrt(sum / static_cast<double>(each)));
    }
    const auto [lo, hi] = std::minmax_element(strengths.begin(), strengths.end());
    EXPECT_GE(20 * std::log10(*hi / *lo), 1.0) << row.name << ": every stroke the same";
  }
}

// Music and the loops of machines and rubbing play on without a gap: no 10 ms anywhere in them,
// across the seam too, is 30 dB under their level, and the music never drops 20 dB. (Footsteps
// have their quiet between the steps.)
TEST(Sounds, LoopsPlayWithoutAGap) {
  for (const auto& row : soundRows()) {
    if (!row.options.flag("loop") || row.kind == "steps") {
      continue;
    }
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    const SoundFigures f = measureSound(d.samples, true);
    EXPECT_EQ(f.longestGap, 0) << row.name << " falls silent for " << f.longestGap << " s";
    if (row.kind == "tune") {
      EXPECT_GE(f.deepestDip, -20) << row.name << " drops by " << -f.deepestDip << " dB";
    }
  }
}

// A loop lasts what the manifest says.
TEST(Sounds, LoopsLastTheirManifestLength) {
  for (const auto& row : soundRows()) {
    if (!row.options.flag("loop") || !row.options.has("dur")) {
      continue;
    }
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    EXPECT_NEAR(d.seconds(), row.options.num("dur"), 0.005) << row.name;
  }
}

// Every sound that does not loop ends with a fade: its last 10 ms are 24 dB or more under its
// level, reached over 20 ms or more, never cut off while it sounds. The spoken words end in
// silence after their last soft consonant.
TEST(Sounds, EverySoundEndsWithAFade) {
  for (const auto& row : soundRows()) {
    if (row.options.flag("loop")) {
      continue;
    }
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    const SoundFigures f = measureSound(d.samples, false);
    EXPECT_LE(f.endLevel, row.kind == "voice" ? -45 : -24) << row.name << " ends at " << f.endLevel << " dB";
    EXPECT_GE(f.fadeOut, 0.02) << row.name << " is cut off within " << f.fadeOut << " s";
  }
}

TEST(Sounds, NoSampleClips) {
  for (const auto& row : soundRows()) {
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok) << row.name;
    EXPECT_LT(peakOf(d), 1.0f) << row.name << " clips";
  }
}

// Loops must not click where the end meets the beginning: that jump is no bigger than the
// steps the sound takes anywhere else.
TEST(Sounds, LoopsJoinWithoutAClick) {
  int loops = 0;
  for (const auto& row : soundRows()) {
    if (!row.options.flag("loop")) {
      continue;
    }
    ++loops;
    const Decoded d = decode(row.name);
    ASSERT_TRUE(d.ok && d.samples.size() > 100) << row.name;
    std::vector<float> steps;
    for (size_t i = 1; i < d.samples.size(); ++i) {
      steps.push_back(std::fabs(d.samples[i] - d.samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // The 99th percentile: of 1000 sorted steps, the one at index 990. Using the largest instead
    // would let one click elsewhere excuse a click at the seam.
    const float typical = steps[steps.size() * 99 / 100];
    const float seam = std::fabs(d.samples.front() - d.samples.back());
    // The floor of 0.02 is for smooth or quiet sounds, whose ordinary steps are so small that a
    // harmless seam would exceed twice their size.
    EXPECT_LE(seam, std::max(2 * typical, 0.02f)) << row.name << ": the loop seam jumps by " << seam;
  }
  EXPECT_GE(loops, 2) << "the music at least loops";
  for (const char* music : {"sfx/theme", "sfx/gameplay"}) {
    // Kept in a variable because `it` points into it; each call of soundRows() returns a new
    // vector.
    const auto rows = soundRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const SoundRow& r) { return r.name == music; });
    ASSERT_NE(it, rows.end()) << music;
    EXPECT_TRUE(it->options.flag("loop")) << music << " is played looping and must loop";
  }
}

// The scenes wait a fixed time after some sounds before going on; the sounds fit those waits.
TEST(Sounds, SpokenTitlesFitTheWaitsAfterThem) {
  struct Wait {
    const char* name;
    double seconds;
  };
  // Upper limits in seconds, written out by hand: a wait changed in a scene must be changed here
  // as well.
  const Wait waits[] = {
      {"sfx/title", 2.35},          {"sfx/title_sub1", 2.1},     {"sfx/title_sub2", 1.85}, {"sfx/title_sub3", 3.3},
      {"sfx/title_bermain4", 1.75}, {"sfx/splashtovirilo", 5.1}, {"sfx/music_star", 6.0},  {"sfx/music_hashtag", 5.6},
      {"sfx/mumbling1", 1.5},       {"sfx/mumbling2", 1.5},      {"sfx/mumbling3", 1.5},   {"sfx/mumbling4", 1.5},
      {"sfx/mumbling5", 1.5},       {"sfx/air", 3.4 + 1.0},
  };
  for (const auto& w : waits) {
    const Decoded d = decode(w.name);
    ASSERT_TRUE(d.ok) << w.name;
    EXPECT_LE(d.seconds(), w.seconds) << w.name << " lasts " << d.seconds() << " s";
  }
}

TEST(Sounds, EachPassengerHasAVoiceOfItsOwnPitch) {
  for (const char* mood : {"sfx/senang", "sfx/marah"}) {
    std::vector<double> pitches;
    for (int n = 1; n <= 6; ++n) {
      const Decoded d = decode(mood + std::to_string(n));
      ASSERT_TRUE(d.ok) << mood << n;
      pitches.push_back(pitchOf(d));
    }
    for (size_t a = 0; a < pitches.size(); ++a) {
      for (size_t b = a + 1; b < pitches.size(); ++b) {
        // Compares each pair once, relative to the higher pitch: 200 and 212 Hz differ by 5.7% and
        // pass, 200 and 210 Hz by 4.8% and fail. If no pitch is found for either, 0/0 is not
        // greater than 0.05, so that fails too.
        EXPECT_GT(std::fabs(pitches[a] - pitches[b]) / std::max(pitches[a], pitches[b]), 0.05)
            << mood << a + 1 << " and " << mood << b + 1 << " sound alike (" << pitches[a] << " Hz, " << pitches[b]
            << " Hz)";
      }
    }
  }
}
