// What a sound measures as it reaches a listener: its level as the ear weighs it (A-weighting),
// its peak, where its energy lies, the dips and silences inside it and how it ends. The
// generator levels the sounds by it; the asset tests and `sound-report` check them with it.
#pragma once

#include <vector>

namespace assetgen {

// The A-weighting gain at a frequency (1 at 1 kHz), the ear's sensitivity at moderate levels.
double aWeight(double hz);

// How loud a sound is as the ear takes it: the RMS, A-weighted, of its 50 ms blocks that are no
// more than 20 dB below its loudest block (silence and fading tails do not count).
double loudnessA(const std::vector<float>& samples);

struct SoundFigures {
  double seconds = 0;
  double levelA = 0;      // loudnessA, in dB full scale
  double peak = 0;        // the largest sample, in dB full scale
  double above3k = 0;     // share of the energy above 3 kHz, 0-1
  double speakerBand = 0; // share of the energy between 300 Hz and 3 kHz, 0-1
  double centre = 0;      // spectral centroid, Hz
  double deepestDip = 0;  // the quietest 10 ms against the level, dB (0 or below)
  double longestGap = 0;  // the longest run of 10 ms blocks more than 30 dB under the level, s
  double endLevel = 0;    // the last 10 ms against the level, dB
  double fadeOut = 0;     // from the last 10 ms within 6 dB of the level to the end, s
};

// `loop`: the sound plays round and round, so its dips and gaps are measured across the seam
// too (and it has no end to fade).
SoundFigures measureSound(const std::vector<float>& samples, bool loop);

} // namespace assetgen
