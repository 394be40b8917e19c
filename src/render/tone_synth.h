#pragma once
// Sounds made in memory for clips that have no sound files: each clip name gets its own short
// tone (pitch and timbre from the name's hash, longer clips as a three-note figure), and music
// gets a soft loop without a click: a chord pad under a plucked tune of the same scale. Samples are signed 16-bit,
// interleaved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

class ToneSynth {
 public:
  ToneSynth() = delete;

  /// Sample rate and channel count of the output.
  struct Format {
    int rate = 44100;
    int channels = 2;
  };

  /// Longest and shortest tone, in seconds.
  static constexpr float kMaxToneSeconds = 0.9f;
  static constexpr float kMinToneSeconds = 0.05f;
  /// Clips at least this long play a three-note figure instead of one note.
  static constexpr float kFigureSeconds = 1.0f;
  /// Length of the music loop; every partial of the pad completes whole cycles in it.
  static constexpr float kLoopSeconds = 8.0f;
  /// Notes of the tune in one loop.
  static constexpr std::size_t kTuneSteps = 16;

  /// The pitch a clip's tone is built on, in Hz: a note of a pentatonic scale over two octaves.
  [[nodiscard]] static double FrequencyOf(const std::string& name);
  /// A tone for the clip, as long as the clip within [kMinToneSeconds, kMaxToneSeconds], with a
  /// quick attack and a decay that ends in silence.
  [[nodiscard]] static std::vector<std::int16_t> Tone(const std::string& name, float clipSeconds, Format format);
  /// A quiet music loop rooted by the name, kLoopSeconds long, whose end joins its start
  /// seamlessly: a chord pad and a tune of kTuneSteps plucked notes.
  [[nodiscard]] static std::vector<std::int16_t> Chord(const std::string& name, Format format);
};

}  // namespace render
