/*
 * Checks which sounds are started, how loud they are and what becomes of their pooled copies, by
 * reading the records of a fake audio backend. The fixture sets up the pool, the audio manager and
 * the music, and the tests then switch settings or play clips by name. A record keeps the volume
 * at the start apart from the current volume: effects are judged by the first, the running music
 * by the second.
 */
#include "game/common/audio_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/loop/time.h"
#include "game/common/game_sounds.h"
#include "game/common/pool_manager.h"
#include "game/common/setting.h"
#include "game/popup/popup_id.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

class AudioManagerTest : public support::PopupTest {
 protected:
  // The pool is created before the audio manager because played effects become children of the
  // pool. The tests expect the music to have been started by the end of this frame.
  AudioManagerTest() {
    pool = engine::GameObject::Create("PoolManager");
    pool->AddComponent<PoolManager>();
    BuildAudioManager(nullptr);
    Frames(1);
  }
  // The last sound started with that clip.
  const engine::RecordingAudioBackend::Record* Last(const std::string& clip) const {
    const engine::RecordingAudioBackend::Record* found = nullptr;
    // A later match overwrites an earlier one, so the newest record is left at the end. The result
    // is null when the clip was never played, which is why callers assert on it before reading
    // fields.
    for (const auto& r : audio().Played())
      if (r.clip == clip) found = &r;
    return found;
  }
  int Count(const std::string& clip) const {
    int n = 0;
    for (const auto& r : audio().Played()) n += r.clip == clip;
    return n;
  }
  engine::GameObject* pool = nullptr;
};

TEST_F(AudioManagerTest, MusicOffSilencesTheTrackWithoutStoppingOrRestartingIt) {
  ASSERT_NE(Last("bgSound"), nullptr);
  EXPECT_TRUE(Last("bgSound")->loop);
  Setting::Instance().openAudio(false);
  EXPECT_FLOAT_EQ(Last("bgSound")->volume, 0);
  EXPECT_FALSE(Last("bgSound")->stopped);
  Setting::Instance().openAudio(true);
  EXPECT_FLOAT_EQ(Last("bgSound")->volume, 1);
  // A single record after switching off and on again shows that the same playback went on.
  EXPECT_EQ(Count("bgSound"), 1);
}

TEST_F(AudioManagerTest, WithEffectsOffEveryEffectPlaysAtZeroVolume) {
  // Muted effects are still started and recorded, so the test looks for records with zero volume,
  // not for missing ones.
  Setting::Instance().openSound(false);
  AudioManager* manager = AudioManager::Instance();
  manager->PlaySound("club_hit");
  manager->PlayButton();
  manager->PlayVitory();
  for (const char* clip : {"club_hit", "click", "victory"}) {
    SCOPED_TRACE(clip);
    ASSERT_NE(Last(clip), nullptr);
    EXPECT_FLOAT_EQ(Last(clip)->startVolume, 0);
  }
  EXPECT_FLOAT_EQ(Last("bgSound")->volume, 1);  // the music has its own switch
}

TEST_F(AudioManagerTest, APlayedCopyReturnsToThePoolAfterTwoRealSecondsAndIsReused) {
  // At time scale 0 game time stands still, so the copy can come back only if its delay runs on
  // real time.
  engine::Time::SetTimeScale(0);
  AudioManager::Instance()->PlaySound("sword_slash");
  ASSERT_EQ(pool->transform()->ChildCount(), 1);
  engine::GameObject* copy = pool->transform()->GetChild(0)->gameObject();
  // The checks at 1.9 and 2.1 seconds enclose the two-second delay without depending on an exact
  // frame.
  RunFor(1.9);
  EXPECT_TRUE(copy->ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(copy->ActiveSelf());
  RunFor(2.1);  // the pool keeps a returned copy back for its own delay
  // The child count stays at 1 because the idle copy is taken again; a new copy would make it 2.
  AudioManager::Instance()->PlaySound("sword_slash");
  EXPECT_EQ(pool->transform()->ChildCount(), 1);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(Count("sword_slash"), 2);
}

TEST_F(AudioManagerTest, AnUnknownNamePlaysNothing) {
  const std::size_t before = audio().Played().size();
  AudioManager::Instance()->PlaySound("Sword_Slash");  // names match exactly
  EXPECT_EQ(audio().Played().size(), before);
}

TEST_F(AudioManagerTest, TheSettingsSwitchesMuteMusicAndEffects) {
  popups().ShowPopup(Constans::PopupID::PopupSetting);
  RunFor(0.3);
  // The switches are pressed through the popup instead of through Setting. SwitchSoundEffect comes
  // last, so the newest click record belongs to the press that turned effects off.
  for (const char* sw : {"SwitchAudio", "SwitchSoundEffect"})
    support::ClickScreenPoint(
        CentreOf(Part(Constans::PopupID::PopupSetting, sw)->transform()->Find("OFF")->gameObject()));
  EXPECT_FLOAT_EQ(Last("bgSound")->volume, 0);
  AudioManager::Instance()->PlaySound("bow_release");
  EXPECT_FLOAT_EQ(Last("bow_release")->startVolume, 0);
  // A click plays on every button press, silently now.
  EXPECT_FLOAT_EQ(Last("click")->startVolume, 0);
}

}  // namespace
}  // namespace game
