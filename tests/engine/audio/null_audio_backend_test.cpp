/*
 * Checks the bookkeeping of voices in a backend used here without any sound output. Play hands out
 * a number, Stop frees its slot for reuse, and numbers from earlier uses must not reach the voice
 * now in that slot.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

const AudioClip kClip("hit", 1.0f, {});

TEST(NullAudioBackend, AVoiceIsLiveFromPlayUntilStop) {
  NullAudioBackend backend;
  const auto a = backend.Play(kClip, 1, false);
  const auto b = backend.Play(kClip, 0.5f, true);
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(backend.IsLive(a));
  backend.Stop(a);
  EXPECT_FALSE(backend.IsLive(a));
  EXPECT_TRUE(backend.IsLive(b));
  EXPECT_EQ(backend.LiveVoices(), 1u);
}

TEST(NullAudioBackend, FreedSlotsAreReusedSoTheBackendKeepsOnlyWhatPlays) {
  NullAudioBackend backend;
  std::set<AudioBackend::Voice> seen;
  for (int i = 0; i < 2000; ++i) {  // a slot's numbers repeat only after 2048 voices
    const auto voice = backend.Play(kClip, 1, false);
    // Inserting a number already in the set reports false, so a repeat within these 2000 rounds
    // fails here.
    EXPECT_TRUE(seen.insert(voice).second) << "a slot's next voice gets a new number";
    backend.Stop(voice);
  }
  EXPECT_EQ(backend.LiveVoices(), 0u);
  const auto held = backend.Play(kClip, 1, false);
  // The low 20 bits give the slot, counted from 1. The bits above change with each reuse, which
  // keeps an old number apart from a new one.
  EXPECT_EQ(held & 0xFFFFF, 1) << "the first slot again";
}

TEST(NullAudioBackend, AStaleOrUnknownVoiceReachesNoLiveOne) {
  NullAudioBackend backend;
  const auto old = backend.Play(kClip, 1, false);
  backend.Stop(old);
  const auto reused = backend.Play(kClip, 1, false);  // the same slot
  // The old number shares its slot with the live voice; the others match no voice played here.
  for (AudioBackend::Voice stray : {old, 0, -1, 12345}) {
    backend.SetVolume(stray, 0.1f);
    backend.Stop(stray);
  }
  EXPECT_TRUE(backend.IsLive(reused));
  EXPECT_FALSE(backend.IsLive(old));
  EXPECT_EQ(backend.LiveVoices(), 1u);
}

}  // namespace
}  // namespace engine
