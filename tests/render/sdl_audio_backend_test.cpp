/*
 * Plays clips through the SDL mixer backend and compares its own count of voices with the channels
 * the mixer reports as playing. A voice is known by the handle that Play returns, which is not a
 * channel number, since channels are used again by later sounds. Most tests open a backend of
 * their own; the fallback test instead fills the slot for the current backend, which is shared by
 * the process, and switches drivers through the environment.
 */
#include "render/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"

namespace {

using render::SdlAudioBackend;

// Long enough that no sound ends by itself while a slow (sanitized, loaded) run still checks it.
engine::AudioClip Clip(const char* name, float length = 10.0f) { return engine::AudioClip(name, length, ""); }

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  ~SdlAudioBackendTest() override { engine::AudioBackend::Install<engine::AudioBackend>(nullptr); }
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndKeepsOneSoundPerClipAndKind) {
  auto backend = SdlAudioBackend::Open();  // the dummy driver always has a device
  ASSERT_TRUE(backend);
  const auto click = Clip("click");
  const auto music = Clip("bgSound", 60);
  const auto a = backend->Play(click, 1, false);
  const auto b = backend->Play(click, 0.5f, false);
  const auto m = backend->Play(music, 0.3f, true);
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  // Two plays of the click share one cached sound but have a voice each, so three voices need just
  // two sounds, and stopping `a` leaves `b` playing.
  EXPECT_EQ(backend->CachedSounds(), 2u) << "the click once, the music as a loop";
  EXPECT_EQ(backend->ActiveVoices(), 3u);
  EXPECT_EQ(Mix_Playing(-1), 3);

  backend->SetVolume(m, 0.1f);
  backend->Stop(a);
  EXPECT_EQ(backend->ActiveVoices(), 2u);
  EXPECT_EQ(Mix_Playing(-1), 2);
  backend->Stop(a);  // again: harmless
  backend->Stop(12345);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlAudioBackendTest, StoppingAnOldVoiceNeverSilencesTheOneThatTookItsChannel) {
  auto backend = SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  const auto first = backend->Play(Clip("click"), 1, false);
  // The halt goes past the backend, which still counts the first voice. The next sound can then
  // take the same channel, so a Stop that went by channel alone would cut off the second sound.
  Mix_HaltChannel(-1);  // the sound ends on its own; the engine has not released the voice yet
  const auto second = backend->Play(Clip("collect"), 1, false);
  backend->Stop(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(backend->ActiveVoices(), 1u);
  backend->Stop(second);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, EmptyClipsGetAVoiceButNoSound) {
  auto backend = SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  const engine::AudioClip missing("missing", 1, "", true);
  // The caller still gets a handle other than 0, though no sound is loaded and no channel is used.
  EXPECT_NE(backend->Play(missing, 1, false), 0);
  EXPECT_EQ(backend->CachedSounds(), 0u);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, FallsBackToTheNullBackendWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // False says that no device could be opened, but a backend is installed all the same, so the
  // current one can be used after either answer.
  EXPECT_FALSE(SdlAudioBackend::InstallOrFallback());
  EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine::AudioBackend::Current()), nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(SdlAudioBackend::InstallOrFallback());
  EXPECT_NE(dynamic_cast<SdlAudioBackend*>(&engine::AudioBackend::Current()), nullptr);
}

TEST_F(SdlAudioBackendTest, MutingIsByVolumeAndTheSoundKeepsPlaying) {
  auto backend = SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  const auto music = backend->Play(Clip("bgSound", 60), 1, true);
  backend->SetVolume(music, 0);
  // The handle does not tell the channel, so the one playing is searched for; -1 remains if none
  // is.
  int playing = -1;
  for (int channel = 0; channel < SdlAudioBackend::kChannels; ++channel)
    if (Mix_Playing(channel) != 0) playing = channel;
  ASSERT_GE(playing, 0) << "muted, still playing";
  // A volume of -1 asks Mix_Volume for the present value without changing it.
  EXPECT_EQ(Mix_Volume(playing, -1), 0);
  backend->SetVolume(music, 1);
  EXPECT_EQ(Mix_Volume(playing, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Playing(-1), 1) << "unmuting did not start it again";
}

TEST(SdlAudioDrivers, OnlyTheSoundServersAndCardsTheMachineHasAreTried) {
  using Machine = SdlAudioBackend::Machine;
  // After the user's choice, the three flags stand for PipeWire, PulseAudio and a sound card, and
  // the drivers are tried in that order. With the last two set, the list is "pulseaudio", "alsa".
  const std::vector<std::pair<Machine, std::vector<std::string>>> cases{
      {Machine{}, {}},  // no card, no server: silence without asking ALSA (which prints errors)
      {Machine{"", false, false, true}, {"alsa"}},
      {Machine{"", false, true, true}, {"pulseaudio", "alsa"}},
      {Machine{"", true, true, false}, {"pipewire", "pulseaudio"}},
      {Machine{"dummy", true, true, true}, {"dummy"}},  // the user's choice alone
  };
  for (const auto& [machine, drivers] : cases) EXPECT_EQ(SdlAudioBackend::DriversFor(machine), drivers);
}

}  // namespace
