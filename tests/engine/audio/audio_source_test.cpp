/*
 * Checks what an audio source asks of its backend and when it counts as playing or idle. The
 * fixture registers a few clips, installs a backend that records every voice, and creates one
 * source with the music clip. Tests drive the source and simulated time, then compare the recorded
 * voices: their volumes, loops and stops. Clips and backend are global, so setup and teardown have
 * to replace and clear them.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class AudioSourceTest : public support::EngineTest {
 protected:
  AudioSourceTest() {
    // The clips are registered before the source is made, as it is handed one of them by name.
    AudioClip::ClearRegistry();
    AudioClip::Register("music", 30.0f);
    AudioClip::Register("click", 0.5f);
    AudioClip::Register("hit");  // default length, 1 s
    // Install takes over the backend and gives back a plain pointer for inspection, not to be used
    // once another is installed.
    backend = AudioBackend::Install(std::make_unique<RecordingAudioBackend>());
    source = GameObject::Create("Audio")->AddComponent<AudioSource>(AudioClip::Load("music"));
  }
  ~AudioSourceTest() override {
    // The loop goes first, while the backend and clips that its components use are still in place.
    MainLoop::Reset();
    AudioBackend::Install<AudioBackend>(nullptr);
    AudioClip::ClearRegistry();
  }
  RecordingAudioBackend* backend = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, BackendRecordsClipVolumeAndLoop) {
  source->SetVolume(0.5f);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(AudioClip::Load("click"), 0.5f);
  ASSERT_EQ(backend->Played().size(), 2u);
  const auto& music = backend->Played()[0];
  EXPECT_EQ(music.clip, "music");
  EXPECT_FLOAT_EQ(music.volume, 0.5f);
  EXPECT_TRUE(music.loop);
  const auto& click = backend->Played()[1];
  EXPECT_EQ(click.clip, "click");
  EXPECT_FLOAT_EQ(click.volume, 0.25f) << "one-shots play at the source volume times their scale";
  EXPECT_FALSE(click.loop);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MutingByVolumeKeepsTheTrackPlayingAndUnmutingDoesNotRestartIt) {
  source->SetLoop(true);
  source->Play();
  source->SetVolume(0);
  RunFor(1);
  EXPECT_TRUE(source->IsPlaying());
  source->SetVolume(1);
  ASSERT_EQ(backend->Played().size(), 1u);
  EXPECT_FLOAT_EQ(backend->Played()[0].volume, 1.0f);
  // The record keeps the volume at the start apart from the current one. Together with the single
  // entry, this shows that the same voice was turned down and up again.
  EXPECT_FLOAT_EQ(backend->Played()[0].startVolume, 1.0f);
  // Volumes above 1 are cut to 1.
  source->SetVolume(3);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, ClipPlayedOnceEndsAfterItsLengthInRealTimeWhateverTheGameSpeed) {
  source->SetClip(AudioClip::Load("hit"));
  // Game time stands still, yet the 1 s clip still plays at 0.95 s and has ended at 1.05 s.
  Time::SetTimeScale(0);
  source->Play();
  RunFor(0.95);
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(backend->Played()[0].stopped) << "the finished voice is released";
}

TEST_F(AudioSourceTest, PlayRestartsStopSilencesEverythingAndDeactivationStops) {
  source->Play();
  // Playing again starts a second voice and stops the first. With the one-shot and the later Play
  // that makes four voices, and the last call, on an inactive source, adds none.
  source->Play();
  ASSERT_EQ(backend->Played().size(), 2u);
  EXPECT_TRUE(backend->Played()[0].stopped);
  source->PlayOneShot(AudioClip::Load("click"));
  source->Stop();
  EXPECT_TRUE(backend->Playing().empty());
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_TRUE(backend->Playing().empty());
  source->Play();
  EXPECT_EQ(backend->Played().size(), 4u) << "an inactive source starts nothing";
}

TEST_F(AudioSourceTest, ASourceIsIdleInTheLoopExactlyWhileItPlaysNothing) {
  EXPECT_TRUE(source->IsIdle());
  source->PlayOneShot(AudioClip::Load("click"));
  EXPECT_FALSE(source->IsIdle());
  // The click lasts 0.5 s, so this runs past its end.
  RunFor(0.6);
  EXPECT_TRUE(source->IsIdle());
  EXPECT_TRUE(backend->Playing().empty()) << "the ended one-shot was released";
  // An idle source must cost nothing in the loop, so the number of component hooks called may not
  // move over five frames.
  const std::uint64_t before = World::Get().HookCalls();
  Frames(5);
  EXPECT_EQ(World::Get().HookCalls(), before);
  source->SetLoop(true);
  source->Play();
  EXPECT_FALSE(source->IsIdle());
  // Longer than the 30 s clip, so only looping can keep it playing.
  RunFor(40);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_TRUE(source->IsIdle());
  source->gameObject()->SetActive(false);
  source->Play();  // starts nothing: stays idle
  EXPECT_TRUE(source->IsIdle());
}

TEST_F(AudioSourceTest, UnknownClipPlaysNothingAndIsLoggedOnce) {
  LogCapture cap;
  source->SetClip(AudioClip::Load("missing"));
  source->Play();
  source->PlayOneShot(AudioClip::Load("missing"));
  EXPECT_TRUE(backend->Played().empty());
  EXPECT_FALSE(source->IsPlaying());
  int lines = 0;
  // Each comparison adds 0 or 1, so the sum counts the log lines naming the clip. Two loads and
  // two attempts to play must give just one.
  for (const auto& l : cap.lines()) lines += l.text.find("missing") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackendAreNotSentToTheNewOne) {
  source->Play();
  auto* fresh = AudioBackend::Install(std::make_unique<RecordingAudioBackend>());
  fresh->Play(*AudioClip::Load("hit"), 1, false);  // voice 1 again, an unrelated sound
  // The source last played through the old backend. If it passed that voice's number on, this call
  // and the next would change and stop the unrelated sound.
  source->SetVolume(0.2f);
  source->Stop();
  EXPECT_FLOAT_EQ(fresh->Played()[0].volume, 1.0f);
  EXPECT_FALSE(fresh->Played()[0].stopped);
}

}  // namespace
}  // namespace engine
