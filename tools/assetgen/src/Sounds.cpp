#include "Sounds.h"

#include "SoundMeasure.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPi = kTau / 2;
constexpr double kRate = kSampleRate;

// Deterministic noise.
class Noise {
public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  double next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ / 4294967295.0) * 2 - 1;
  }

private:
  uint32_t s_;
};

uint32_t hashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h = (h ^ c) * 16777619u;
  }
  return h;
}

size_t samplesFor(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}

double noteFrequency(const std::string& note) {
  // "C4", "F#5", "Bb3"; A4 = 440 Hz.
  static const std::map<char, int> base = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (note.size() < 2 || base.count(note[0]) == 0) {
    throw std::invalid_argument("bad note '" + note + "'");
  }
  int semis = base.at(note[0]);
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  const int octave = std::stoi(note.substr(i));
  return 440.0 * std::pow(2.0, (semis + (octave - 4) * 12) / 12.0);
}

// A one-pole low-pass, enough to soften noise.
struct LowPass {
  double a, y = 0;
  explicit LowPass(double cutoff) : a(1 - std::exp(-kTau * cutoff / kRate)) {}
  double operator()(double x) {
    y += a * (x - y);
    return y;
  }
};

// Sustained notes (pad, bass) overlap the next by this and fade out over it: no gap between them.
constexpr double kLegato = 0.15;

// A second-order filter (the audio cookbook's): a band-pass with 0 dB at its centre or a low-pass,
// with the given quality (0.707: no bump at the corner).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  enum Kind { Band, Low };
  Biquad(Kind kind, double hz, double q) { tune(kind, hz, q); }
  void tune(Kind kind, double hz, double q) {
    const double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    if (kind == Band) {
      b0 = alpha / a0;
      b1 = 0;
      b2 = -alpha / a0;
    } else {
      b0 = (1 - c) / 2 / a0;
      b1 = (1 - c) / a0;
      b2 = b0;
    }
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Adds a tone with an attack/decay envelope into the buffer, wrapping around its end when
// the buffer is a loop (so that release tails continue at the beginning, without a seam).
void addTone(std::vector<float>& out, size_t start, double seconds, double freq, double amp, const std::string& timbre,
             bool wrap) {
  // A plucked note rings on past its length: a long one decays slowly enough to last to the next
  // note (30 dB down at its own end), and its ring fades out under the notes after it.
  const double ring = std::max(seconds, 0.3);
  const double pluckDecay = std::min(7.0, 3.45 / ring);
  const size_t n = samplesFor(timbre == "pluck" ? 2 * ring : seconds);
  const size_t attack = std::max<size_t>(1, samplesFor(0.008));
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    double env = i < attack ? static_cast<double>(i) / attack : 1.0;
    double v = 0;
    if (timbre == "bell") {
      env *= std::exp(-t * 5.0);
      v = std::sin(kTau * freq * t) + 0.4 * std::sin(kTau * freq * 2.01 * t) * std::exp(-t * 3) +
          0.2 * std::sin(kTau * freq * 3.02 * t);
    } else if (timbre == "glass") {
      // A soft bell: the fundamental with a faint octave, no inharmonic partials up high.
      env *= std::exp(-t * 9.0);
      v = std::sin(kTau * freq * t) + 0.15 * std::sin(kTau * freq * 2 * t) * std::exp(-t * 6);
    } else if (timbre == "pluck") {
      env *= std::exp(-t * pluckDecay) * std::min(1.0, (2 * ring - t) / (0.2 * ring));
      v = std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * freq * 2 * t);
    } else if (timbre == "square") {
      env *= std::min(1.0, (seconds - t) / 0.01);
      v = (std::sin(kTau * freq * t) > 0 ? 0.6 : -0.6) + 0.2 * std::sin(kTau * freq * t);
    } else if (timbre == "bass") {
      // Slow enough to carry a long note; the note overlaps the next by its release.
      env *= std::exp(-t * std::min(2.5, 1.5 / seconds)) * std::min(1.0, (seconds - t) / kLegato);
      v = std::sin(kTau * freq * t) + 0.25 * std::sin(kTau * freq * 2 * t);
    } else { // "soft": a sustained note that fades out over the start of the next one
      env *= std::min(1.0, (seconds - t) / kLegato) * (0.8 + 0.2 * std::exp(-t * 3));
      v = std::sin(kTau * freq * t) + 0.15 * std::sin(kTau * freq * 3 * t);
    }
    size_t j = start + i;
    if (j >= out.size()) {
      if (!wrap) {
        break;
      }
      j %= out.size();
    }
    out[j] += static_cast<float>(v * env * amp);
  }
}

// Parses "C5:1 E5:0.5 R:1 G5+B5:2" (note or chord, length in beats; R is a rest).
void addMelody(std::vector<float>& out, const std::string& melody, double beat, double amp, const std::string& timbre,
               bool wrap, double offsetBeats = 0) {
  std::istringstream in(melody);
  std::string token;
  double pos = offsetBeats;
  while (in >> token) {
    const auto colon = token.find(':');
    if (colon == std::string::npos) {
      throw std::invalid_argument("melody token '" + token + "' needs :length");
    }
    const std::string notes = token.substr(0, colon);
    const double len = std::stod(token.substr(colon + 1));
    if (notes != "R") {
      std::istringstream chord(notes);
      std::string note;
      while (std::getline(chord, note, '+')) {
        double hold = len * beat;
        if (timbre == "square") {
          hold *= 0.92;
        } else if (timbre == "soft" || timbre == "bass") {
          hold += kLegato;
        } else if (timbre != "pluck") {
          hold = std::max(hold, 0.6);
        }
        addTone(out, samplesFor(pos * beat), hold, noteFrequency(note), amp, timbre, wrap);
      }
    }
    pos += len;
  }
}

double melodyBeats(const std::string& melody) {
  std::istringstream in(melody);
  std::string token;
  double total = 0;
  while (in >> token) {
    total += std::stod(token.substr(token.find(':') + 1));
  }
  return total;
}

void fadeEdges(std::vector<float>& s, double inSec, double outSec) {
  const size_t fi = std::min(s.size(), samplesFor(inSec)), fo = std::min(s.size(), samplesFor(outSec));
  for (size_t i = 0; i < fi; ++i) {
    s[i] *= static_cast<float>(i / static_cast<double>(fi));
  }
  // The fade out is quadratic: it sounds like a natural release and leaves the very end silent.
  for (size_t i = 0; i < fo; ++i) {
    const double g = i / static_cast<double>(fo);
    s[s.size() - 1 - i] *= static_cast<float>(g * g);
  }
}

// Holds the peaks under the ceiling: each sample's gain is the mean, over 5 ms, of the least
// gain that some sample within 5 ms needs. The gain moves smoothly and, as every value it
// averages covers the sample itself, never lets a peak through. A loop's gain wraps round
// its seam, so the seam stays smooth.
void limit(std::vector<float>& s, double ceiling, bool loop) {
  float peak = 0;
  for (float v : s) {
    peak = std::max(peak, std::fabs(v));
  }
  if (peak <= ceiling || s.empty()) {
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(s.size());
  const auto r = static_cast<std::ptrdiff_t>(samplesFor(0.005));
  // need[i + 2r] is the gain sample i needs, for i from -2r to n + 2r.
  std::vector<double> need(static_cast<size_t>(n + 4 * r));
  for (std::ptrdiff_t i = -2 * r; i < n + 2 * r; ++i) {
    const std::ptrdiff_t j = loop ? ((i % n) + n) % n : std::clamp<std::ptrdiff_t>(i, 0, n - 1);
    const double a = std::fabs(s[static_cast<size_t>(j)]);
    need[static_cast<size_t>(i + 2 * r)] = a > ceiling ? ceiling / a : 1.0;
  }
  // least[i + r]: the least need from i - r to i + r, for i from -r to n + r (a sliding minimum).
  std::vector<double> least(static_cast<size_t>(n + 2 * r));
  std::deque<std::ptrdiff_t> window;
  for (std::ptrdiff_t k = 0; k < static_cast<std::ptrdiff_t>(need.size()); ++k) {
    while (!window.empty() && need[static_cast<size_t>(window.back())] >= need[static_cast<size_t>(k)]) {
      window.pop_back();
    }
    window.push_back(k);
    if (window.front() <= k - (2 * r + 1)) {
      window.pop_front();
    }
    if (k >= 2 * r) {
      least[static_cast<size_t>(k - 2 * r)] = need[static_cast<size_t>(window.front())];
    }
  }
  std::vector<double> sum(least.size() + 1, 0.0);
  for (size_t i = 0; i < least.size(); ++i) {
    sum[i + 1] = sum[i] + least[i];
  }
  const std::ptrdiff_t half = r / 2;
  for (std::ptrdiff_t j = 0; j < n; ++j) {
    const auto lo = static_cast<size_t>(j + r - half);
    const auto hi = static_cast<size_t>(j + r + half + 1);
    const double gain = (sum[hi] - sum[lo]) / static_cast<double>(hi - lo);
    s[static_cast<size_t>(j)] = static_cast<float>(std::clamp(s[static_cast<size_t>(j)] * gain, -ceiling, ceiling));
  }
}

// Brings the sound to the loudness (as the ear weighs it) with its peaks held under the ceiling.
// Holding the peaks takes a little loudness away, so the two steps are repeated until the
// loudness stays.
void level(std::vector<float>& s, double target, bool loop) {
  for (int pass = 0; pass < 8; ++pass) {
    const double now = loudnessA(s);
    if (now <= 0) {
      return;
    }
    if (std::fabs(now / target - 1) < 0.005) {
      return;
    }
    const auto k = static_cast<float>(target / now);
    for (float& v : s) {
      v *= k;
    }
    limit(s, kPeakCeiling, loop);
  }
}

// Makes a buffer loop: the last `fade` seconds are blended into the beginning.
void makeLoop(std::vector<float>& s, double fade) {
  const size_t f = std::min(s.size() / 2, samplesFor(fade));
  const size_t n = s.size() - f;
  for (size_t i = 0; i < f; ++i) {
    const double t = static_cast<double>(i) / f;
    s[i] = static_cast<float>(s[i] * t + s[n + i] * (1 - t));
  }
  s.resize(n);
}

// ---- espeak-ng ---------------------------------------------------------------------------

// The child gets a fixed environment. espeak-ng's voices draw on the C library's random numbers,
// and the sound-server client it loads reseeds them from /dev/urandom whenever it sets up its
// files in a home directory for the first time, so the same words came out with a different
// waveform. With no home and no server to reach, nothing reseeds and every run gives the same
// samples. The pipe is close-on-exec so that children started at the same time by other threads
// do not hold each other's pipes open.
bool runCapture(const std::vector<std::string>& argv, std::vector<unsigned char>& out) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  char locale[] = "LC_ALL=C.UTF-8", home[] = "HOME=/nonexistent", server[] = "PULSE_SERVER=/nonexistent";
  char* fixedEnvironment[] = {locale, home, server, nullptr};
  pid_t pid = 0;
  // posix_spawnp looks the program up on this process's PATH; the child sees only the fixed set.
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), fixedEnvironment);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  unsigned char buf[65536];
  for (;;) {
    const ssize_t got = read(fds[0], buf, sizeof buf);
    if (got <= 0) {
      break;
    }
    out.insert(out.end(), buf, buf + got);
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// espeak-ng writes a WAV header it cannot complete on a pipe; the samples follow "data".
bool speak(const std::string& text, const std::string& voice, int pitch, int speed, std::vector<float>& samples,
           int& rate) {
  std::vector<unsigned char> wav;
  if (!runCapture({"espeak-ng", "-v", voice, "-p", std::to_string(pitch), "-s", std::to_string(speed), "-a", "160",
                   "--stdout", "--", text},
                  wav) ||
      wav.size() < 44) {
    return false;
  }
  // Unsigned throughout: a top byte of 128 or more shifted into an int's sign bit is undefined.
  const uint32_t headerRate = wav[24] | (wav[25] << 8) | (wav[26] << 16) | (static_cast<uint32_t>(wav[27]) << 24);
  // A rate no resampling can use (none, or past any audio rate) means the header is not one to trust.
  if (headerRate == 0 || headerRate > 384000) {
    return false;
  }
  rate = static_cast<int>(headerRate);
  size_t pos = 12;
  while (pos + 8 <= wav.size()) {
    const bool isData = std::memcmp(&wav[pos], "data", 4) == 0;
    const uint32_t len =
        wav[pos + 4] | (wav[pos + 5] << 8) | (wav[pos + 6] << 16) | (static_cast<uint32_t>(wav[pos + 7]) << 24);
    pos += 8;
    if (isData) {
      break;
    }
    pos += len;
  }
  samples.clear();
  for (size_t i = pos; i + 1 < wav.size(); i += 2) {
    const int16_t v = static_cast<int16_t>(wav[i] | (wav[i + 1] << 8));
    samples.push_back(v / 32768.0f);
  }
  return !samples.empty();
}

// Cuts the silence before and after the words, but not the soft sounds at their edges: a final
// "s", "n" or "t" (and a first "f" or "th") is far quieter than the vowels. Whatever rises above
// a whisper counts, with a little room round it for the fades.
void trimSilence(std::vector<float>& s, int rate) {
  const float whisper = 0.002f;
  const auto before = static_cast<size_t>(0.01 * rate), after = static_cast<size_t>(0.06 * rate);
  size_t a = 0, b = s.size();
  while (a < b && std::fabs(s[a]) < whisper) {
    ++a;
  }
  while (b > a && std::fabs(s[b - 1]) < whisper) {
    --b;
  }
  a = a > before ? a - before : 0;
  b = std::min(s.size(), b + after);
  s = std::vector<float>(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b));
}

std::vector<float> resample(const std::vector<float>& s, int from) {
  if (from == kSampleRate || s.empty()) {
    return s;
  }
  const double ratio = static_cast<double>(from) / kSampleRate;
  std::vector<float> out(static_cast<size_t>(s.size() / ratio));
  for (size_t i = 0; i < out.size(); ++i) {
    const double p = i * ratio;
    const size_t k = static_cast<size_t>(p);
    const double f = p - k;
    const float a = s[std::min(k, s.size() - 1)], b = s[std::min(k + 1, s.size() - 1)];
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

std::atomic<bool> warnedNoSpeech{false};

// A wordless voice: a few vowel-like syllables with a pitch contour, for when espeak-ng is
// not installed (and for the passengers' mood sounds it is the look of the contour that counts).
std::vector<float> hum(double seconds, double pitch, int syllables, bool rising, uint32_t seed) {
  std::vector<float> out(samplesFor(seconds));
  Noise noise(seed);
  double phase = 0;
  LowPass breath(1800);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate, u = t / seconds;
    const double contour = rising ? 1 + 0.35 * std::sin(u * kPi) + 0.2 * u : 1.15 - 0.35 * u;
    phase += kTau * pitch * contour / kRate;
    const double syl = std::sin(kPi * std::fmod(u * syllables, 1.0));
    double v = 0;
    for (int k = 1; k <= 6; ++k) {
      const double formant = std::exp(-std::pow((k * pitch * contour - 700) / 500, 2)) + 0.5 / k;
      v += formant * std::sin(phase * k);
    }
    v = v * 0.25 + breath(noise.next()) * 0.08;
    out[i] = static_cast<float>(v * syl);
  }
  return out;
}

std::vector<float> voice(const SoundRow& row) {
  const std::string text = row.options.str("text");
  const std::string v = row.options.str("voice", "en");
  const int pitch = row.options.integer("pitch", 50);
  int speed = row.options.integer("speed", 150);
  const double maxDur = row.options.num("maxdur", 10);
  std::vector<float> s;
  int rate = kSampleRate;
  // Speak faster until the words fit the time the scene gives them.
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (!speak(text, v, pitch, speed, s, rate)) {
      s.clear();
      break;
    }
    trimSilence(s, rate);
    if (s.size() <= static_cast<size_t>(maxDur * rate - 0.05 * rate)) {
      break;
    }
    speed = speed * 5 / 4;
  }
  if (s.empty()) {
    if (!warnedNoSpeech.exchange(true)) {
      std::fprintf(stderr, "assetgen: espeak-ng is not available; spoken words are replaced by hummed syllables\n");
    }
    int syllables = 1;
    for (size_t i = 1; i < text.size(); ++i) {
      syllables += text[i] == ' ';
    }
    return hum(std::min(maxDur - 0.05, 0.35 + 0.25 * syllables), 120 + pitch * 3, syllables, true, hashName(text));
  }
  s = resample(s, rate);
  fadeEdges(s, 0.005, 0.06);
  return s;
}

// ---- effects -------------------------------------------------------------------------------

std::vector<float> synth(const SoundRow& row) {
  const Options& o = row.options;
  const std::string& kind = row.kind;
  const double dur = o.num("dur", 0.5);
  Noise noise(hashName(row.name));
  std::vector<float> out(samplesFor(dur));
  auto each = [&](auto fn) {
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<float>(fn(i / kRate, i / static_cast<double>(out.size())));
    }
  };
  if (kind == "click") {
    const double f = o.num("freq", 2000);
    each([&](double t, double) { return (std::sin(kTau * f * t) * 0.7 + noise.next() * 0.3) * std::exp(-t * 60); });
  } else if (kind == "pop") {
    const double f0 = o.num("from", 300), f1 = o.num("to", 900);
    double phase = 0;
    each([&](double t, double u) {
      phase += kTau * (f0 + (f1 - f0) * u) / kRate;
      return std::sin(phase) * std::exp(-t * o.num("decay", 12)) * std::min(1.0, t * 400);
    });
  } else if (kind == "chime" || kind == "jingle") {
    std::fill(out.begin(), out.end(), 0.0f);
    const double beat = 60.0 / o.num("tempo", 240);
    addMelody(out, o.str("notes"), beat, 0.5, o.str("timbre", "bell"), false);
    if (o.has("bass")) {
      addMelody(out, o.str("bass"), beat, 0.35, "bass", false);
    }
  } else if (kind == "whoosh") {
    // Air through a band that sweeps from `from` to `to` Hz, rounded off above `cutoff`.
    const double f0 = o.num("from", 600), f1 = o.num("to", f0);
    Biquad band(Biquad::Band, f0, 1.2), top(Biquad::Low, o.num("cutoff", 1200), 0.707);
    each([&](double, double u) {
      band.tune(Biquad::Band, f0 + (f1 - f0) * u, 1.2);
      return top(band(noise.next())) * std::sin(kPi * u) * 2.2;
    });
  } else if (kind == "thud") {
    const double f = o.num("freq", 90);
    LowPass lp(800);
    // The knock a small speaker can play: a short burst in the middle of the band.
    Biquad knockBand(Biquad::Band, o.num("knockfreq", 700), 1.5);
    const double knock = o.num("knock", 0);
    each([&](double t, double) {
      return (std::sin(kTau * f * t * (1.4 - 0.4 * std::min(1.0, t * 8))) + lp(noise.next()) * 0.8) *
                 std::exp(-t * o.num("decay", 14)) * std::min(1.0, t * 500) +
             knock * knockBand(noise.next()) * std::exp(-t * 45);
    });
  } else if (kind == "buzzer") {
    const int beeps = o.integer("beeps", 2);
    const double f = o.num("freq", 220);
    each([&](double t, double u) {
      const double part = std::fmod(u * beeps, 1.0);
      const double gate = part < 0.7 ? std::min(1.0, std::min(part, 0.7 - part) * 60) : 0.0;
      return (std::sin(kTau * f * t) > 0 ? 0.5 : -0.5) * gate + 0.2 * std::sin(kTau * f * 2 * t) * gate;
    });
  } else if (kind == "steps") {
    // Footfalls: the scuff of a sole (which a small speaker plays) over the thump of the step.
    const double rate = o.num("rate", 6);
    LowPass lp(600);
    Biquad scuff(Biquad::Band, 900, 0.8);
    each([&](double t, double) {
      const double ph = std::fmod(t * rate, 1.0) / rate;
      const double n = noise.next();
      return (lp(n) * 1.2 + scuff(n) * 1.2 + std::sin(kTau * 110 * ph) * 0.4) * std::exp(-ph * 40);
    });
  } else if (kind == "hum") {
    // Motors and machines; frequencies are whole multiples of 1/period so the loop is seamless.
    // A phone's speaker plays nothing under about 300 Hz, so what makes a machine heard there is
    // its buzz (the motor's overtones up to 3 kHz, strongest round `tone`), a whine and the
    // rattle of its parts; the low hum under them is felt on bigger speakers.
    const double period = o.num("period", dur);
    auto whole = [&](double hz) { return std::max(1.0, std::round(hz * period)) / period; };
    const double f = whole(o.num("freq", 60));
    const double wob = whole(o.num("wobble", 4));
    const double buzz = o.num("buzz", 0), tone = o.num("tone", 800), low = o.num("low", 1);
    // Each overtone starts at a phase of its own: in step they would add up to a sharp pulse
    // whose peaks leave the sound no room to be loud.
    struct Overtone {
      double hz, amp, phase;
    };
    Noise phases(hashName(row.name) ^ 0x27d4eb2fu);
    std::vector<Overtone> overtones;
    for (int k = 2; buzz > 0 && k * f < 3200; ++k) {
      if (k * f >= 250) {
        const double octaves = std::log2(k * f / tone);
        overtones.push_back(
            {k * f, buzz * std::exp(-octaves * octaves * 0.8) / std::sqrt(k * f / tone), kPi * phases.next()});
      }
    }
    const double whine = o.has("whine") ? whole(o.num("whine")) : 0;
    const double rattle = o.num("rattle", 0), clicks = whole(o.num("clicks", 10));
    LowPass lp(o.num("cutoff", 900));
    Biquad rattleBand(Biquad::Band, tone * 1.5, 2.0);
    Noise jitter(hashName(row.name) ^ 0x9e3779b9u);
    double clickGain = 1;
    size_t clickAt = 0;
    each([&](double t, double) {
      const double sway = 0.8 + 0.2 * std::sin(kTau * wob * t);
      double v =
          (std::sin(kTau * f * t) * 0.5 + std::sin(kTau * f * 2 * t) * 0.25 + std::sin(kTau * f * 3 * t) * 0.12) *
              sway * low +
          lp(noise.next()) * o.num("noise", 0.3);
      for (const Overtone& ot : overtones) {
        v += ot.amp * std::sin(kTau * ot.hz * t + ot.phase) * sway;
      }
      if (whine > 0) {
        v += o.num("whineamp", 0.1) * std::sin(kTau * whine * t + 0.6 * std::sin(kTau * wob * t));
      }
      if (rattle > 0) {
        // Each click of the rollers a little different from the last.
        const auto step = static_cast<size_t>(t * clicks);
        if (step != clickAt || t == 0) {
          clickAt = step;
          clickGain = 0.6 + 0.4 * std::fabs(jitter.next());
        }
        const double since = t - static_cast<double>(step) / clicks;
        v += rattle * clickGain * rattleBand(noise.next()) * std::exp(-since * 60);
      }
      return v;
    });
  } else if (kind == "rub") {
    // Strokes of a cloth or a sponge: noise in a band round `centre` (rounded off above `cutoff`),
    // each stroke of its own strength, length and colour so that the loop does not tick.
    const double period = o.num("period", dur);
    const int strokes = std::max(1, static_cast<int>(std::lround(o.num("rate", 4) * period)));
    const double centre = o.num("centre", 900);
    Biquad band(Biquad::Band, centre, 0.9), top(Biquad::Low, o.num("cutoff", 2500), 0.707);
    Noise vary(hashName(row.name) ^ 0x85ebca6bu);
    std::vector<double> gain(static_cast<size_t>(strokes)), colour(gain.size()), press(gain.size());
    for (size_t k = 0; k < gain.size(); ++k) {
      gain[k] = 0.7 + 0.3 * std::fabs(vary.next());
      colour[k] = 0.8 + 0.4 * std::fabs(vary.next());
      press[k] = 0.55 + 0.35 * std::fabs(vary.next());
    }
    each([&](double t, double) {
      const double at = std::fmod(t / period, 1.0) * strokes;
      const auto k = static_cast<size_t>(at) % gain.size();
      const double u = at - std::floor(at);
      band.tune(Biquad::Band, centre * colour[k], 0.9);
      // A stroke swells and fades; the cloth never quite leaves the surface between strokes.
      const double shape = u < press[k] ? std::sin(kPi * u / press[k]) : 0.0;
      return top(band(noise.next())) * (0.25 + 0.75 * shape * gain[k]) * 2.4;
    });
  } else if (kind == "siren") {
    const double lo = o.num("lo", 600), hi = o.num("hi", 1000), rate = o.num("rate", 1.5);
    double phase = 0;
    each([&](double, double u) {
      const double f = lo + (hi - lo) * (0.5 - 0.5 * std::cos(kTau * rate * u * dur));
      phase += kTau * f / kRate;
      return std::sin(phase) * 0.6 + std::sin(phase * 2) * 0.2;
    });
  } else if (kind == "dtmf") {
    static const double rows[4] = {697, 770, 852, 941}, cols[3] = {1209, 1336, 1477};
    const int d = o.integer("digit");
    const int r = d == 0 ? 3 : (d - 1) / 3, c = d == 0 ? 1 : (d - 1) % 3;
    each([&](double t, double) { return 0.45 * (std::sin(kTau * rows[r] * t) + std::sin(kTau * cols[c] * t)); });
  } else if (kind == "applause") {
    std::vector<double> claps;
    const double density = o.num("density", 40);
    LowPass lp(1500);
    std::fill(out.begin(), out.end(), 0.0f);
    for (size_t k = 0; k < static_cast<size_t>(density * dur); ++k) {
      const size_t at = static_cast<size_t>((noise.next() * 0.5 + 0.5) * (out.size() - 1));
      const size_t len = samplesFor(0.03);
      for (size_t i = 0; i < len && at + i < out.size(); ++i) {
        out[at + i] += static_cast<float>(noise.next() * std::exp(-static_cast<double>(i) / len * 5) * 0.5);
      }
    }
    // Hands clap brightly but not hissing; the crowd thins out at the end instead of stopping.
    Biquad body(Biquad::Band, 1400, 0.6);
    const double thinFrom = 0.6;
    for (size_t i = 0; i < out.size(); ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(out.size());
      const double thin = u < thinFrom ? 1.0 : std::pow(1 - (u - thinFrom) / (1 - thinFrom), 1.5);
      out[i] = static_cast<float>((lp(out[i]) * 0.4 + body(out[i]) * 1.2) * thin);
    }
  } else if (kind == "water") {
    LowPass lp(700);
    each([&](double t, double u) {
      return lp(noise.next()) * 2.5 * std::sin(kPi * u) * (0.7 + 0.3 * std::sin(kTau * 7 * t));
    });
  } else if (kind == "engine") {
    // Aircraft: a rumble rising in pitch with a hiss; loops or fades by option.
    const double f0 = o.num("from", 80), f1 = o.num("to", 160);
    double phase = 0;
    LowPass lp(o.num("cutoff", 1500));
    const bool loop = o.flag("loop");
    each([&](double, double u) {
      const double f = loop ? f0 : f0 + (f1 - f0) * u;
      phase += kTau * f / kRate;
      const double env = loop ? 1.0 : std::sin(kPi * std::min(1.0, u * 1.2));
      return (std::sin(phase) * 0.35 + std::sin(phase * 1.5) * 0.15 + lp(noise.next()) * 0.9) * env;
    });
  } else if (kind == "crash") {
    LowPass lp(1200);
    each([&](double t, double) {
      return (lp(noise.next()) * 1.5 + std::sin(kTau * 70 * t) * 0.6) * std::exp(-t * 5) * std::min(1.0, t * 600);
    });
  } else if (kind == "slide") {
    // Doors: a soft rumble that speeds up and stops with a click.
    LowPass lp(500);
    each([&](double t, double u) {
      return lp(noise.next()) * 2.2 * std::sin(kPi * std::min(1.0, u * 1.1)) +
             (u > 0.88 ? std::sin(kTau * 1500 * t) * std::exp(-(u - 0.88) * 60) * 0.5 : 0.0);
    });
  } else if (kind == "munch") {
    LowPass lp(900);
    each([&](double t, double) {
      const double ph = std::fmod(t * 5, 1.0);
      return lp(noise.next()) * 2.0 * (ph < 0.35 ? std::sin(kPi * ph / 0.35) : 0.0);
    });
  } else if (kind == "horn") {
    const int beeps = o.integer("beeps", 2);
    each([&](double t, double u) {
      const double part = std::fmod(u * beeps, 1.0);
      const double gate = part < 0.75 ? std::min(1.0, std::min(part, 0.75 - part) * 40) : 0.0;
      return (std::sin(kTau * 440 * t) + std::sin(kTau * 554 * t)) * 0.35 * gate;
    });
  } else if (kind == "hm") {
    return hum(dur, o.num("pitch", 110), o.integer("syllables", 2), !o.flag("falling"), hashName(row.name));
  } else {
    throw std::invalid_argument("no synthesis for kind '" + kind + "'");
  }
  return out;
}

} // namespace

std::map<std::string, StyleRule> soundKinds() {
  std::map<std::string, StyleRule> k;
  for (const char* name : {"click", "pop", "whoosh", "thud", "buzzer", "steps", "hum", "rub", "siren", "applause",
                           "water", "engine", "crash", "slide", "munch", "horn", "hm"}) {
    k[name] = {{"dur"}};
  }
  k["chime"] = {{"notes"}};
  k["jingle"] = {{"notes", "dur"}};
  k["dtmf"] = {{"digit", "dur"}};
  k["tune"] = {{"melody", "tempo"}};
  k["voice"] = {{"text"}};
  return k;
}

double targetLoudness(const SoundRow& row) {
  return (row.kind == "tune" ? kMusicLoudness : kEffectLoudness) * row.options.num("gain", 1.0);
}

std::vector<float> synthesise(const SoundRow& row) {
  std::vector<float> s;
  const bool loop = row.options.flag("loop");
  if (row.kind == "voice") {
    s = voice(row);
  } else if (row.kind == "tune") {
    // A looping tune: melody, bass and a soft pad over an exact number of beats; tails wrap.
    const double beat = 60.0 / row.options.num("tempo");
    const std::string melody = row.options.str("melody");
    s.assign(samplesFor(melodyBeats(melody) * beat), 0.0f);
    addMelody(s, melody, beat, 0.45, row.options.str("timbre", "pluck"), loop);
    if (row.options.has("bass")) {
      addMelody(s, row.options.str("bass"), beat, 0.4, "bass", loop);
    }
    if (row.options.has("pad")) {
      addMelody(s, row.options.str("pad"), beat, 0.12, "soft", loop);
    }
  } else {
    if (row.kind == "chime") {
      // A chime's length is its notes plus their ring.
      const double beat = 60.0 / row.options.num("tempo", 240);
      SoundRow copy = row;
      copy.options.values["dur"] = std::to_string(melodyBeats(row.options.str("notes")) * beat + 0.5);
      s = synth(copy);
    } else if (loop) {
      // Made longer by the crossfade that joins the ends, so that the loop lasts what the
      // manifest says; what repeats does so over the manifest's length.
      const double dur = row.options.num("dur");
      const double fade = std::min(0.3, dur / 4);
      SoundRow longer = row;
      longer.options.values["dur"] = std::to_string(dur + fade);
      longer.options.values["period"] = row.options.str("dur");
      s = synth(longer);
      makeLoop(s, fade);
    } else {
      s = synth(row);
    }
  }
  if (s.empty()) {
    throw std::runtime_error("the sound came out empty");
  }
  level(s, targetLoudness(row), loop);
  if (!loop && row.kind != "voice") {
    // Every sound ends with a fade, however it was made: a tail that rings on, or a sound cut
    // at its full level.
    const double seconds = static_cast<double>(s.size()) / kRate;
    fadeEdges(s, 0.002, std::clamp(seconds * 0.15, 0.02, 0.3));
  }
  return s;
}

std::vector<unsigned char> encodeOgg(const std::vector<float>& samples, const std::string& name) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("cannot start the Vorbis encoder");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial per sound: the file never changes between runs.
  ogg_stream_init(&os, static_cast<int>(hashName(name) & 0x7fffffff));

  std::vector<unsigned char> out;
  auto flush = [&](bool force) {
    ogg_page og;
    while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      out.insert(out.end(), og.header, og.header + og.header_len);
      out.insert(out.end(), og.body, og.body + og.body_len);
    }
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  flush(true);

  const size_t chunk = 4096;
  size_t pos = 0;
  for (;;) {
    const size_t n = std::min(chunk, samples.size() - pos);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy(samples.begin() + static_cast<long>(pos), samples.begin() + static_cast<long>(pos + n), buffer[0]);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        flush(false);
      }
    }
    if (n == 0) {
      break;
    }
  }
  flush(true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::optional<std::vector<float>> decodeOgg(const std::vector<unsigned char>& bytes) {
  struct Reader {
    const std::vector<unsigned char>* bytes = nullptr;
    size_t at = 0;
  } reader{&bytes};
  ov_callbacks io{};
  io.read_func = [](void* out, size_t size, size_t count, void* source) -> size_t {
    auto* r = static_cast<Reader*>(source);
    const size_t n = std::min(size * count, r->bytes->size() - r->at);
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
    return size == 0 ? 0 : n / size;
  };
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, io) != 0) {
    return std::nullopt;
  }
  std::vector<float> samples;
  bool ok = false;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    samples.insert(samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  return ok ? std::optional(std::move(samples)) : std::nullopt;
}

// The encoder changes a sound a little: noise and sharp attacks come out with higher peaks,
// high clicks a little quieter. So the sound is decoded again and, where it came out too
// loud, too quiet or over the ceiling, scaled and encoded once more.
std::vector<unsigned char> renderSound(const SoundRow& row) {
  std::vector<float> s = synthesise(row);
  const double target = targetLoudness(row);
  std::vector<unsigned char> bytes;
  for (int pass = 0; pass < 4; ++pass) {
    bytes = encodeOgg(s, row.name);
    const auto heard = decodeOgg(bytes);
    if (!heard || heard->empty()) {
      throw std::runtime_error("the encoded sound does not decode");
    }
    float peak = 0;
    for (float v : *heard) {
      peak = std::max(peak, std::fabs(v));
    }
    const double now = loudnessA(*heard);
    const double k =
        std::min(now > 0 ? target / now : 1.0, kDecodedCeiling / std::max(1e-6, static_cast<double>(peak)));
    if (peak <= kDecodedCeiling && std::fabs(k - 1) < 0.02) {
      break;
    }
    for (float& v : s) {
      v = static_cast<float>(v * k);
    }
  }
  return bytes;
}

} // namespace assetgen
