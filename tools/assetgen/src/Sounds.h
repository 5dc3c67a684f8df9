// Sounds: synthesised effects, tunes and voices, encoded as Ogg Vorbis with a fixed stream
// serial so that the bytes never change between runs.
#pragma once

#include "Manifest.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

std::map<std::string, StyleRule> soundKinds();

// Mono samples in [-1, 1] at kSampleRate.
constexpr int kSampleRate = 22050;
std::vector<float> synthesise(const SoundRow& row);
std::vector<unsigned char> encodeOgg(const std::vector<float>& samples, const std::string& name);
std::vector<unsigned char> renderSound(const SoundRow& row);

} // namespace assetgen
