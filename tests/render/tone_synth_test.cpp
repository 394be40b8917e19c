/*
 * Checks synthesised sound by measuring the returned sample buffers, with no audio device
 * involved. Short tones are tested for length, fade, channel layout and repeatability; the music
 * loop is tested for a smooth seam, moderate volume and an audible note at each tune step. Buffers
 * hold interleaved 16-bit samples, so the index arithmetic depends on the channel count of the
 * format each test requests.
 */
#include "render/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

using render::ToneSynth;

constexpr ToneSynth::Format kStereo{44100, 2};

TEST(ToneSynth, ToneLengthFollowsTheClipWithinLimitsAndFadesOut) {
  const std::pair<float, float> cases[] = {
      {0.2f, 0.2f}, {0.01f, ToneSynth::kMinToneSeconds}, {5.0f, ToneSynth::kMaxToneSeconds}};
  for (const auto& [clip, expected] : cases) {
    const auto samples = ToneSynth::Tone("click", clip, kStereo);
    // Dividing by 2 * 44100 turns interleaved stereo samples into seconds; the 0.002 s tolerance
    // is about 88 frames.
    EXPECT_NEAR(static_cast<double>(samples.size()) / (2 * 44100), expected, 0.002) << clip;
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(std::abs(samples.back()), 200) << "ends in silence";
  }
}

TEST(ToneSynth, ChannelsCarryTheSameSignalAndNamesSoundApart) {
  const auto mono = ToneSynth::Tone("victory", 0.3f, {22050, 1});
  const auto stereo = ToneSynth::Tone("victory", 0.3f, {22050, 2});
  ASSERT_EQ(stereo.size(), mono.size() * 2);
  // The size check above must stop the test on failure, because this loop indexes stereo at 2 * i
  // + 1. Only each 97th frame is compared.
  for (std::size_t i = 0; i < mono.size(); i += 97) {
    EXPECT_EQ(stereo[2 * i], mono[i]);
    EXPECT_EQ(stereo[2 * i + 1], mono[i]);
  }
  // The set compares whole buffers, so two names giving identical samples would collapse into one
  // entry and leave fewer than six.
  std::set<std::vector<std::int16_t>> sounds;
  for (const char* name : {"click", "victory", "lose", "collect", "atk_club", "atk_bow"})
    sounds.insert(ToneSynth::Tone(name, 0.3f, kStereo));
  EXPECT_EQ(sounds.size(), 6u);
  EXPECT_EQ(ToneSynth::Tone("click", 0.3f, kStereo), ToneSynth::Tone("click", 0.3f, kStereo));
}

TEST(ToneSynth, MusicLoopJoinsItsStartWithoutAJump) {
  const auto chord = ToneSynth::Chord("bgSound", kStereo);
  ASSERT_EQ(chord.size(), static_cast<std::size_t>(ToneSynth::kLoopSeconds * 44100) * 2);
  int largestStep = 0, peak = 0;
  // Stepping by 2 stays on the left channel, so each difference is between neighbouring frames and
  // not between channels.
  for (std::size_t i = 2; i < chord.size(); i += 2) {
    largestStep = std::max(largestStep, std::abs(chord[i] - chord[i - 2]));
    peak = std::max(peak, std::abs(static_cast<int>(chord[i])));
  }
  // Wrapping from the last frame to the first is no bigger a step than any step inside.
  EXPECT_LE(std::abs(chord.front() - chord[chord.size() - 2]), largestStep);
  EXPECT_LT(peak, 32767 / 3) << "soft";
  // A silent buffer would pass the step and upper volume checks, so a lower bound is needed too.
  EXPECT_GT(peak, 500);
}

TEST(ToneSynth, MusicPlaysATuneOfPluckedNotesOverThePad) {
  constexpr ToneSynth::Format kMono{44100, 1};
  const auto music = ToneSynth::Chord("bgSound", kMono);
  const auto stepFrames = static_cast<long>(ToneSynth::kLoopSeconds * 44100 / ToneSynth::kTuneSteps);
  // Loudness just after each note starts against just before: every step begins a new note.
  auto rms = [&](long from, long to) {
    // The index wraps round the loop because the first step looks back before frame 0: it starts
    // at -220 - 1323 = -1543, which reads the end of the music.
    double sum = 0;
    for (long i = from; i < to; ++i) {
      const double v =
          music[static_cast<std::size_t>((i + static_cast<long>(music.size())) % static_cast<long>(music.size()))];
      sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
  };
  // Multiplying before dividing keeps the integers exact enough: 30 ms gives 1323 frames and 5 ms
  // gives 220. The gap keeps both windows off the note boundary itself.
  const long window = 44100 * 30 / 1000, gap = 44100 * 5 / 1000;
  for (long step = 0; step < static_cast<long>(ToneSynth::kTuneSteps); ++step) {
    const long start = step * stepFrames;
    EXPECT_GT(rms(start + gap, start + gap + window), 1.3 * rms(start - gap - window, start - gap)) << "step " << step;
  }
  EXPECT_NE(ToneSynth::Chord("bgSound", kMono), ToneSynth::Chord("battleSound", kMono)) << "each name its own";
}

}  // namespace
