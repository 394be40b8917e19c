/*
 * Keeps one record per sound started, in a list that grows until it is cleared, and hands out
 * rising voice numbers. Volume changes and stops look the record up by that number and edit it in
 * place, so a stopped sound stays listed.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/audio/audio_clip.h"

namespace engine {

AudioBackend::Voice RecordingAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  records_.push_back(Record{next_, clip.Name(), volume, volume, loop, false});
  return next_++;
}

void RecordingAudioBackend::SetVolume(Voice voice, float volume) {
  // An unknown voice is ignored, and a stopped one keeps the last volume it had.
  if (Record* r = Mutable(voice); r && !r->stopped) r->volume = volume;
}

void RecordingAudioBackend::Stop(Voice voice) {
  if (Record* r = Mutable(voice)) r->stopped = true;
}

std::vector<RecordingAudioBackend::Record> RecordingAudioBackend::Playing() const {
  std::vector<Record> out;
  for (const Record& r : records_)
    if (!r.stopped) out.push_back(r);
  return out;
}

const RecordingAudioBackend::Record* RecordingAudioBackend::Find(Voice voice) const {
  for (const Record& r : records_)
    if (r.voice == voice) return &r;
  return nullptr;
}

RecordingAudioBackend::Record* RecordingAudioBackend::Mutable(Voice voice) {
  return const_cast<Record*>(static_cast<const RecordingAudioBackend*>(this)->Find(voice));
}

}  // namespace engine
