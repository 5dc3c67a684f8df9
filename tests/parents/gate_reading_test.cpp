// The gate keeps out a child who cannot read. Such a child can still look: press every letter,
// see its picture, and pick for each question the letter whose picture looks most like the
// question's. The matchers here do that in every reasonable way (the figure's silhouette, its
// grey levels, its proportions, its colour; the whole figure, its biggest blob or what its frame
// holds) and together they may do no better than chance: one question in five.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/image.h"
#include "parents_test.h"

using parents::ParentsTest;

namespace {

constexpr int kGrid = 32;
constexpr std::size_t kCells = static_cast<std::size_t>(kGrid) * kGrid;

// A picture as the eye takes it: composited over white, with its alpha.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<float> grey;               // 0 black ... 1 white
  std::vector<std::array<float, 3>> rgb; // over white
  std::vector<float> alpha;
};

Picture loadPicture(const std::string& name) {
  std::ifstream in(std::string(AIRPORT_ASSET_DIR) + "/" + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto image = engine::decodePng(bytes, &error);
  Picture p;
  if (!image) {
    ADD_FAILURE() << name << ": " << error;
    return p;
  }
  p.width = image->width;
  p.height = image->height;
  const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  for (std::size_t i = 0; i < n; ++i) {
    const float a = static_cast<float>(image->rgba[i * 4 + 3]) / 255.0f;
    std::array<float, 3> c{};
    for (std::size_t k = 0; k < 3; ++k) {
      c[k] = static_cast<float>(image->rgba[i * 4 + k]) / 255.0f * a + (1 - a);
    }
    p.rgb.push_back(c);
    p.grey.push_back(0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]);
    p.alpha.push_back(a);
  }
  return p;
}

// What stands out of a picture: on a light plate (a card with something written or drawn on
// it) the dark marks on it, else every opaque pixel.
std::vector<bool> figureOf(const Picture& p) {
  std::size_t plate = 0;
  for (std::size_t i = 0; i < p.alpha.size(); ++i) {
    plate += p.alpha[i] > 0.5f && p.grey[i] > 0.8f ? 1 : 0;
  }
  const bool onPlate = static_cast<double>(plate) >= 0.4 * static_cast<double>(p.alpha.size());
  std::vector<bool> figure(p.alpha.size());
  for (std::size_t i = 0; i < figure.size(); ++i) {
    figure[i] = p.alpha[i] > 0.5f && (!onPlate || p.grey[i] < 0.5f);
  }
  return figure;
}

// The connected blobs of a figure, biggest first.
std::vector<std::vector<std::size_t>> blobsOf(const Picture& p, const std::vector<bool>& figure) {
  std::vector<bool> seen(figure.size(), false);
  std::vector<std::vector<std::size_t>> blobs;
  for (std::size_t start = 0; start < figure.size(); ++start) {
    if (!figure[start] || seen[start]) {
      continue;
    }
    std::vector<std::size_t> blob{start};
    seen[start] = true;
    for (std::size_t k = 0; k < blob.size(); ++k) {
      const int x = static_cast<int>(blob[k]) % p.width;
      const int y = static_cast<int>(blob[k]) / p.width;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) {
          continue;
        }
        const auto n = static_cast<std::size_t>(ny) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(nx);
        if (figure[n] && !seen[n]) {
          seen[n] = true;
          blob.push_back(n);
        }
      }
    }
    blobs.push_back(std::move(blob));
  }
  std::stable_sort(blobs.begin(), blobs.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return blobs;
}

// Whether a blob runs round the whole picture, as a card's border does.
bool isFrame(const Picture& p, const std::vector<std::size_t>& blob) {
  int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  for (std::size_t i : blob) {
    const int x = static_cast<int>(i) % p.width;
    const int y = static_cast<int>(i) / p.width;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  return x1 - x0 + 1 >= p.width * 9 / 10 && y1 - y0 + 1 >= p.height * 9 / 10;
}

enum class Part { Whole, BiggestBlob, InsideFrame };

// The part of a figure a matcher looks at: all of it; its biggest blob (a child's eye goes to the
// main shape, not to a badge); or what is drawn inside its frame, when it has one.
std::vector<bool> partOf(const Picture& p, const std::vector<bool>& figure, Part part) {
  if (part == Part::Whole) {
    return figure;
  }
  const auto blobs = blobsOf(p, figure);
  if (blobs.empty()) {
    return figure;
  }
  std::vector<bool> out(figure.size(), part == Part::InsideFrame);
  if (part == Part::InsideFrame && !isFrame(p, blobs.front())) {
    return figure;
  }
  for (std::size_t i = 0; i < figure.size(); ++i) {
    out[i] = out[i] && figure[i];
  }
  for (std::size_t i : blobs.front()) {
    out[i] = part == Part::BiggestBlob;
  }
  return out;
}

// A figure brought to a common size: its bounding box resampled to a kGrid x kGrid grid, either
// stretched to fill it or scaled evenly and centred. Each cell holds the share of the figure in
// it and the mean grey of the picture there (white outside the box).
struct Normalised {
  std::vector<float> coverage;
  std::vector<float> grey;
  double aspect = 1;
  std::array<float, 3> meanColour{1, 1, 1};
  bool empty = true;
};

Normalised normalise(const Picture& p, const std::vector<bool>& figure, bool keepAspect) {
  Normalised out;
  out.coverage.assign(kCells, 0);
  out.grey.assign(kCells, 1);
  int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  std::array<double, 3> colourSum{};
  std::size_t count = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x);
      if (!figure[i]) {
        continue;
      }
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
      for (std::size_t k = 0; k < 3; ++k) {
        colourSum[k] += p.rgb[i][k];
      }
      ++count;
    }
  }
  if (count == 0) {
    return out;
  }
  out.empty = false;
  for (std::size_t k = 0; k < 3; ++k) {
    out.meanColour[k] = static_cast<float>(colourSum[k] / static_cast<double>(count));
  }
  const double bw = x1 - x0 + 1;
  const double bh = y1 - y0 + 1;
  out.aspect = bw / bh;
  double sx = kGrid / bw;
  double sy = kGrid / bh;
  double ox = 0;
  double oy = 0;
  if (keepAspect) {
    sx = sy = std::min(sx, sy);
    ox = (kGrid - bw * sx) / 2;
    oy = (kGrid - bh * sy) / 2;
  }
  std::vector<float> cellPixels(kCells, 0);
  std::vector<float> greySum(kCells, 0);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const int gx = std::clamp(static_cast<int>(ox + (x - x0 + 0.5) * sx), 0, kGrid - 1);
      const int gy = std::clamp(static_cast<int>(oy + (y - y0 + 0.5) * sy), 0, kGrid - 1);
      const auto cell = static_cast<std::size_t>(gy) * kGrid + static_cast<std::size_t>(gx);
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x);
      cellPixels[cell] += 1;
      out.coverage[cell] += figure[i] ? 1.0f : 0.0f;
      greySum[cell] += p.grey[i];
    }
  }
  for (std::size_t cell = 0; cell < cellPixels.size(); ++cell) {
    if (cellPixels[cell] > 0) {
      out.coverage[cell] /= cellPixels[cell];
      out.grey[cell] = greySum[cell] / cellPixels[cell];
    }
  }
  return out;
}

double overlap(const Normalised& a, const Normalised& b) {
  double both = 0;
  double either = 0;
  for (std::size_t i = 0; i < a.coverage.size(); ++i) {
    both += std::min(a.coverage[i], b.coverage[i]);
    either += std::max(a.coverage[i], b.coverage[i]);
  }
  return either > 0 ? both / either : 0;
}

double correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const auto n = static_cast<double>(a.size());
  double ma = 0;
  double mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= n;
  mb /= n;
  double ab = 0;
  double aa = 0;
  double bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

struct Matcher {
  std::string name;
  Part part;
  bool keepAspect;
  std::function<double(const Normalised&, const Normalised&)> similarity;
};

std::vector<Matcher> matchers() {
  std::vector<Matcher> out;
  const std::pair<Part, const char*> parts[] = {
      {Part::Whole, "whole figure"}, {Part::BiggestBlob, "biggest blob"}, {Part::InsideFrame, "inside its frame"}};
  for (const auto& [blob, part] : parts) {
    out.push_back({std::string("silhouette stretched, ") + part, blob, false, overlap});
    out.push_back({std::string("silhouette to scale, ") + part, blob, true, overlap});
    out.push_back({std::string("grey levels stretched, ") + part, blob, false,
                   [](const Normalised& a, const Normalised& b) { return correlation(a.grey, b.grey); }});
    out.push_back({std::string("grey levels to scale, ") + part, blob, true,
                   [](const Normalised& a, const Normalised& b) { return correlation(a.grey, b.grey); }});
    out.push_back({std::string("proportions, ") + part, blob, true,
                   [](const Normalised& a, const Normalised& b) { return -std::abs(std::log(a.aspect / b.aspect)); }});
    out.push_back({std::string("colour, ") + part, blob, true, [](const Normalised& a, const Normalised& b) {
                     double d = 0;
                     for (std::size_t k = 0; k < 3; ++k) {
                       d += (a.meanColour[k] - b.meanColour[k]) * (a.meanColour[k] - b.meanColour[k]);
                     }
                     return -d;
                   }});
  }
  return out;
}

Normalised look(const Picture& p, const Matcher& m) {
  return normalise(p, partOf(p, figureOf(p), m.part), m.keepAspect);
}

// The letter (1 ... 5) whose picture the matcher finds most like the question picture; ties go
// to the first letter, as a child starting from A would.
int pick(const Matcher& m, const Picture& question, const std::vector<Picture>& answers) {
  const Normalised q = look(question, m);
  int best = 1;
  double bestScore = -1e300;
  for (std::size_t letter = 0; letter < answers.size(); ++letter) {
    const Normalised a = look(answers[letter], m);
    const double score = q.empty || a.empty ? -1e299 : m.similarity(q, a);
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(letter) + 1;
    }
  }
  return best;
}

std::string questionPicture(int number) {
  return "gfx/Quest" + std::to_string(number) + ".png";
}

class GateReadingTest : public ParentsTest {
protected:
  // Presses each letter in turn, as a child would, and notes the picture that comes up in the
  // first answer slot; Undo takes it away again.
  std::vector<std::string> picturesBehindLetters() {
    std::vector<std::string> pictures;
    for (int letter = 1; letter <= gate::kLetterCount; ++letter) {
      tapLetter(letter);
      const int shownLetter = shownAnswers()[0];
      const std::string shown = shownLetter > 0 ? gate::kAnswerPicture[shownLetter - 1] : "";
      EXPECT_FALSE(shown.empty()) << "letter " << letter << " shows no picture";
      pictures.push_back(shown);
      tapUndo();
    }
    return pictures;
  }
};

} // namespace

TEST_F(GateReadingTest, NoWayOfMatchingShapesFindsTheRightLettersBetterThanChance) {
  startGate(true, -1);
  std::vector<Picture> answers;
  for (const std::string& name : picturesBehindLetters()) {
    answers.push_back(loadPicture(name));
  }
  std::vector<Picture> questions;
  for (int q = 1; q <= gate::kQuestionCount; ++q) {
    questions.push_back(loadPicture(questionPicture(q)));
  }
  // A guess finds one letter in five. Over every matcher and question the matches may do no
  // better than that, and no matcher may find most of the letters (a guesser gets three or more
  // of five right only once in seventeen tries).
  const std::vector<Matcher> all = matchers();
  int rightInAll = 0;
  for (const Matcher& m : all) {
    int right = 0;
    std::string picks;
    for (int q = 1; q <= gate::kQuestionCount; ++q) {
      const int letter = pick(m, questions[static_cast<std::size_t>(q - 1)], answers);
      right += letter == gate::expectedLetter(q) ? 1 : 0;
      picks += static_cast<char>('A' + letter - 1);
    }
    std::cout << "[ matcher  ] " << m.name << ": " << right << " of " << gate::kQuestionCount << " right (picks "
              << picks << ")\n";
    EXPECT_LE(2 * right, gate::kQuestionCount) << m.name << " picks " << picks;
    rightInAll += right;
  }
  const int tries = static_cast<int>(all.size()) * gate::kQuestionCount;
  std::cout << "[ matchers ] " << rightInAll << " of " << tries << " right\n";
  EXPECT_LE(rightInAll * gate::kLetterCount, tries) << "the matches do better than guessing";
}

// The same child at the gate itself, visit after visit, with each way of matching: the gate
// opens for them no more often than for a child pressing letters at random (all three right
// once in 125 tries).
TEST_F(GateReadingTest, AChildMatchingShapesOpensTheGateNoMoreOftenThanByGuessing) {
  startGate(true, -1);
  std::vector<Picture> answers;
  for (const std::string& name : picturesBehindLetters()) {
    answers.push_back(loadPicture(name));
  }
  std::map<int, Picture> questions;
  for (int q = 1; q <= gate::kQuestionCount; ++q) {
    questions[q] = loadPicture(questionPicture(q));
  }
  const std::vector<Matcher> all = matchers();
  constexpr int kVisits = 60;
  int opened = 0;
  for (int visit = 0; visit < kVisits; ++visit) {
    startGate(true, -1);
    const std::vector<int> shown = shownQuestions();
    ASSERT_EQ(shown.size(), 3U);
    for (const Matcher& m : all) {
      std::vector<int> letters;
      letters.reserve(shown.size());
      for (int q : shown) {
        letters.push_back(pick(m, questions[q], answers));
      }
      answer(letters);
      opened += openEnabled() ? 1 : 0;
      for (std::size_t i = 0; i < letters.size(); ++i) {
        tapUndo();
      }
    }
  }
  const int tries = kVisits * static_cast<int>(all.size());
  std::cout << "[ matchers ] the gate opened " << opened << " times in " << tries << " tries\n";
  const int guesses = gate::kLetterCount * gate::kLetterCount * gate::kLetterCount;
  EXPECT_LE(opened * guesses, tries);
}
