#pragma once
// A sound by name, with its length. Clips come from a process-wide registry that the front end
// (or a test) fills; loading a name that was never registered gives an empty clip, which plays
// nothing, and logs that once per name.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  /// Length given to clips registered without one.
  static constexpr float kDefaultLength = 1.0f;

  AudioClip(std::string name, float length, std::string path, bool empty = false);

  [[nodiscard]] const std::string& Name() const { return name_; }
  /// Seconds of one play-through.
  [[nodiscard]] float Length() const { return length_; }
  /// Where the front end finds the sound data (a file path); may be empty.
  [[nodiscard]] const std::string& Path() const { return path_; }
  /// True for the stand-in of an unknown name: it plays nothing.
  [[nodiscard]] bool IsEmpty() const { return empty_; }

  /// Registers (or replaces) a clip. A length that is not positive becomes kDefaultLength.
  static void Register(const std::string& name, float length = kDefaultLength, std::string path = {});
  /// The registered clip of that name; an empty clip (logged once per name) when there is none.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Load(const std::string& name);
  /// Forgets every clip and every logged name (tests).
  static void ClearRegistry();

 private:
  std::string name_;
  float length_;
  std::string path_;
  bool empty_;
};

}  // namespace engine
