#include "engine/audio/null_audio_backend.h"

namespace engine {

AudioBackend::Voice NullAudioBackend::Play(const AudioClip& /*clip*/, float /*volume*/, bool /*loop*/) {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else if (slots_.size() < kSlotMask) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    return 0;  // every slot is taken by a voice nobody stopped: no voice
  }
  Slot& slot = slots_[index];
  slot.live = true;
  // The use count keeps the number positive and nonzero: 11 bits above the slot's 20.
  slot.use = (slot.use + 1) & ((1u << (31 - kSlotBits)) - 1);
  return static_cast<Voice>((slot.use << kSlotBits) | (index + 1));
}

NullAudioBackend::Slot* NullAudioBackend::Find(Voice voice) {
  if (voice <= 0) return nullptr;
  const auto number = static_cast<std::uint32_t>(voice);
  const std::uint32_t index = (number & kSlotMask) - 1;
  if (index >= slots_.size()) return nullptr;
  Slot& slot = slots_[index];
  return slot.live && slot.use == (number >> kSlotBits) ? &slot : nullptr;
}

bool NullAudioBackend::IsLive(Voice voice) const { return const_cast<NullAudioBackend*>(this)->Find(voice) != nullptr; }

void NullAudioBackend::SetVolume(Voice /*voice*/, float /*volume*/) {}

void NullAudioBackend::Stop(Voice voice) {
  if (Slot* slot = Find(voice)) {
    slot->live = false;
    free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
  }
}

}  // namespace engine
