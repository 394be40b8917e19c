/*
 * Keeps clips in two process-wide maps, one for registered names and one for names that were not
 * found. Load searches them in that order and remembers a miss, so repeated loads share one empty
 * clip.
 */
#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/base/log.h"

namespace engine {
namespace {
struct ClipRegistry {
  std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  std::map<std::string, std::shared_ptr<const AudioClip>> missing;  // empty stand-ins, logged once
};
ClipRegistry& Registry() {
  static ClipRegistry registry;
  return registry;
}
}  // namespace

// The comparison is also false for NaN, so that length becomes kDefaultLength too.
AudioClip::AudioClip(std::string name, float length, std::string path, bool empty)
    : name_(std::move(name)), length_(length > 0 ? length : kDefaultLength), path_(std::move(path)), empty_(empty) {}

void AudioClip::Register(const std::string& name, float length, std::string path) {
  auto& r = Registry();
  // Only the map entry is replaced; holders of the earlier shared_ptr keep the old clip.
  r.clips[name] = std::make_shared<const AudioClip>(name, length, std::move(path));
  r.missing.erase(name);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
  auto& r = Registry();
  if (auto it = r.clips.find(name); it != r.clips.end()) return it->second;
  if (auto it = r.missing.find(name); it != r.missing.end()) return it->second;
  Log::Error("Audio: no clip named \"" + name + "\"; it plays nothing");
  auto empty = std::make_shared<const AudioClip>(name, kDefaultLength, std::string(), true);
  r.missing[name] = empty;
  return empty;
}

void AudioClip::ClearRegistry() { Registry() = ClipRegistry{}; }

}  // namespace engine
