// Sounds: synthesised effects, tunes and voices, encoded as Ogg Vorbis with a fixed stream
// serial so that the bytes never change between runs.
#pragma once

#include "Manifest.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

std::map<std::string, StyleRule> soundKinds();

// Mono samples in [-1, 1] at kSampleRate.
constexpr int kSampleRate = 22050;

// The plain RMS of a sound's 50 ms blocks that are no more than 20 dB below its loudest block
// (silence and fading tails do not count). The sounds are levelled by the same rule on the
// A-weighted signal (loudnessA, SoundMeasure.h): a hum that only a big speaker plays is not loud.
double loudness(const std::vector<float>& samples);

// Every effect and voice is brought to one loudness, the music (tunes) to a lower one so that
// what the child does is heard over it, both A-weighted; no sample goes beyond the ceiling, which
// leaves the encoder room, so that nothing clips when it is decoded.
constexpr double kEffectLoudness = 0.12;
constexpr double kMusicLoudness = 0.05;
constexpr double kPeakCeiling = 0.85;
// The encoder can overshoot peaks a little; the decoded sound stays under this.
constexpr double kDecodedCeiling = 0.97;

// The loudness a row's sound is made at: the music's or the effects', times its gain.
double targetLoudness(const SoundRow& row);
std::vector<float> synthesise(const SoundRow& row);
std::vector<unsigned char> encodeOgg(const std::vector<float>& samples, const std::string& name);
// The samples of an Ogg Vorbis stream (its first channel); nothing when it does not decode.
std::optional<std::vector<float>> decodeOgg(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> renderSound(const SoundRow& row);

} // namespace assetgen
