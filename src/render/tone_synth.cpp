#include "render/tone_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "render/sprite_palette.h"

namespace render {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
/// Semitones above the base note of a minor pentatonic scale over two octaves.
constexpr std::array<int, 10> kScale = {0, 3, 5, 7, 10, 12, 15, 17, 19, 22};
constexpr double kBaseNote = 330.0;  // E4
constexpr double kToneLevel = 0.28;
constexpr double kChordLevel = 0.035;
constexpr double kTuneLevel = 0.14;

double Note(int step) {
  const int octave = step / static_cast<int>(kScale.size());
  const int degree = step % static_cast<int>(kScale.size());
  return kBaseNote * std::pow(2.0, (kScale[static_cast<std::size_t>(degree)] + 12 * octave) / 12.0);
}

std::int16_t ToSample(double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

void Put(std::vector<std::int16_t>& out, double value, int channels) {
  const std::int16_t s = ToSample(value);
  for (int c = 0; c < channels; ++c) out.push_back(s);
}

}  // namespace

double ToneSynth::FrequencyOf(const std::string& name) {
  return Note(static_cast<int>(SpritePalette::Hash(name) % kScale.size()));
}

std::vector<std::int16_t> ToneSynth::Tone(const std::string& name, float clipSeconds, Format format) {
  const unsigned hash = SpritePalette::Hash(name);
  const double seconds = std::clamp(static_cast<double>(std::isfinite(clipSeconds) ? clipSeconds : 0.0),
                                    static_cast<double>(kMinToneSeconds), static_cast<double>(kMaxToneSeconds));
  const int first = static_cast<int>(hash % kScale.size());
  const bool figure = clipSeconds >= kFigureSeconds;
  const bool rising = (hash >> 8) & 1;
  // Timbre: a little of the second and third harmonic, by the hash.
  const double second = 0.15 + static_cast<double>((hash >> 12) % 30) / 100.0;
  const double third = static_cast<double>((hash >> 20) % 20) / 100.0;
  const int notes = figure ? 3 : 1;
  const double noteSeconds = seconds / notes;
  const auto perNote = static_cast<std::size_t>(noteSeconds * format.rate);

  std::vector<std::int16_t> out;
  out.reserve(perNote * static_cast<std::size_t>(notes * format.channels));
  for (int n = 0; n < notes; ++n) {
    const double f = Note(first + (rising ? 2 * n : -2 * n + 4));
    for (std::size_t i = 0; i < perNote; ++i) {
      const double t = static_cast<double>(i) / format.rate;
      const double attack = std::min(1.0, t / 0.005);
      const double decay = std::exp(-5.0 * t / noteSeconds) * (1.0 - t / noteSeconds);  // reaches 0 at the end
      const double wave = std::sin(kTau * f * t) + second * std::sin(2 * kTau * f * t) +
                          third * std::sin(3 * kTau * f * t);
      Put(out, kToneLevel * attack * decay * wave / (1 + second + third), format.channels);
    }
  }
  return out;
}

std::vector<std::int16_t> ToneSynth::Chord(const std::string& name, Format format) {
  const unsigned hash = SpritePalette::Hash(name);
  // Frequencies on a grid of 1 / kLoopSeconds Hz complete whole cycles in the loop.
  auto onGrid = [](double f) { return std::round(f * kLoopSeconds) / kLoopSeconds; };
  const double root = onGrid(Note(static_cast<int>(hash % 5)) / 4);
  const bool minor = (hash >> 4) & 1;
  const std::array<double, 3> partials = {root, onGrid(root * std::pow(2.0, (minor ? 3 : 4) / 12.0)),
                                          onGrid(root * std::pow(2.0, 7 / 12.0))};
  // The tune: one plucked note of the scale per step, walking up and down from the name's hash;
  // every note has died away before the next, so the loop's end meets its start in silence.
  std::array<double, kTuneSteps> tune{};
  int degree = static_cast<int>((hash >> 8) % 5);
  for (std::size_t step = 0; step < tune.size(); ++step) {
    tune[step] = Note(degree);
    const int move = static_cast<int>((hash >> (step % 16)) % 3) - 1;  // down, stay or up
    degree = std::clamp(degree + move + (step % 4 == 3 ? 1 : 0), 0, static_cast<int>(kScale.size()) - 1);
    if (step % 8 == 7) degree = static_cast<int>((hash >> 8) % 5);  // each phrase comes home
  }
  const double stepSeconds = static_cast<double>(kLoopSeconds) / kTuneSteps;
  const auto frames = static_cast<std::size_t>(static_cast<double>(kLoopSeconds) * format.rate);
  std::vector<std::int16_t> out;
  out.reserve(frames * static_cast<std::size_t>(format.channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / format.rate;
    // A slow swell of the pad, two whole cycles per loop.
    const double swell = 0.75 + 0.25 * std::sin(kTau * 2 * t / kLoopSeconds);
    double pad = 0;
    for (double f : partials) pad += std::sin(kTau * f * t);
    const auto step = std::min(tune.size() - 1, static_cast<std::size_t>(t / stepSeconds));
    const double u = t - static_cast<double>(step) * stepSeconds;  // time into the note
    const double pluck = std::min(1.0, u / 0.005) * std::exp(-6.0 * u / stepSeconds) * (1.0 - u / stepSeconds);
    const double note = std::sin(kTau * tune[step] * u) + 0.3 * std::sin(2 * kTau * tune[step] * u);
    Put(out, kChordLevel * swell * pad + kTuneLevel * pluck * note / 1.3, format.channels);
  }
  return out;
}

}  // namespace render
