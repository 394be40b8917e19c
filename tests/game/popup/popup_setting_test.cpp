#include "game/popup/popup_setting.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "engine/loop/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/setting.h"
#include "game/common/team.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player/ui/btn_switch.h"
#include "game/popup/popup_id.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

using ID = Constans::PopupID;

class PopupSettingTest : public support::PopupTest {
 protected:
  void Open() {
    popups().ShowPopup(ID::PopupSetting);
    RunFor(0.3);
  }
  static engine::GameObject* Stop(const char* sw, const char* stop) {
    return Part(ID::PopupSetting, sw)->transform()->Find(stop)->gameObject();
  }
  static bool PartActive(const char* name) { return Part(ID::PopupSetting, name)->ActiveSelf(); }
  /// The word a player reads on a switch's knob: the last text drawn over the knob's centre with
  /// nothing opaque drawn over it afterwards.
  static std::string WordOnKnob(const char* sw) {
    const engine::Vector2 centre = CentreOf(Part(ID::PopupSetting, sw)->transform()->Find("Knob")->gameObject());
    std::string seen;
    for (engine::RectTransform* element : engine::Canvas::DrawOrder()) {
      if (!element->ContainsScreenPoint(centre)) continue;
      const auto* image = element->GetComponent<engine::Image>();
      if (image && image->Enabled() && image->Alpha() > 0) seen.clear();
      const auto* text = element->GetComponent<engine::Text>();
      if (text && text->Enabled() && text->Alpha() > 0 && !text->GetText().empty()) seen = text->GetText();
    }
    return seen;
  }
};

TEST_F(PopupSettingTest, OpeningPausesTheGameAndClosingRestoresTheSpeedItFound) {
  engine::Time::SetTimeScale(2);
  Open();  // the popup's own animation runs on real time
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_FLOAT_EQ(Controller(ID::PopupSetting)->View()->transform()->LocalScale().x, 1);
  Tap(ID::PopupSetting, "BtnClose");
  Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);  // still paused while it closes
  RunFor(0.3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2);
}

TEST_F(PopupSettingTest, LeavingARunningBattleIsTheDefeatOfThePlayersBase) {
  engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  std::optional<Team> fallen;
  EventManager::Resgister(EventID::OnStopGame,
                          {this, "stop", [&fallen](std::any team) { fallen = std::any_cast<Team>(team); }});
  Open();
  EXPECT_FALSE(PartActive("BtnExit"));     // at home there is no battle to leave
  EXPECT_FALSE(PartActive("BtnPrivacy"));  // the SDK has no consent form
  Tap(ID::PopupSetting, "BtnClose");
  RunFor(0.3);

  EventManager::Emit(EventID::OnStartGame);
  Open();
  ASSERT_TRUE(PartActive("BtnExit"));
  Tap(ID::PopupSetting, "BtnExit");
  ASSERT_TRUE(fallen.has_value());
  EXPECT_EQ(*fallen, Team::Character);
  EXPECT_FALSE(Controller(ID::PopupSetting)->isShow);
  EXPECT_FALSE(GameManager::Instance()->isPlayGame);
  EXPECT_TRUE(Controller(ID::PopupLose)->isShow);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PopupSettingTest, TheSwitchesWriteTheSettings) {
  Open();
  auto* sound = Controller(ID::PopupSetting)->GetComponent<PopupSetting>()->btnSwitchSoundEffect;
  EXPECT_EQ(sound->index(), 0);  // both settings start on

  support::ClickScreenPoint(CentreOf(Stop("SwitchAudio", "OFF")));
  EXPECT_FALSE(Setting::Instance().openAudio().Value());
  EXPECT_TRUE(Setting::Instance().openSound().Value());
  support::ClickScreenPoint(CentreOf(Stop("SwitchSoundEffect", "OFF")));
  EXPECT_FALSE(Setting::Instance().openSound().Value());
  support::ClickScreenPoint(CentreOf(Stop("SwitchSoundEffect", "ON")));
  EXPECT_TRUE(Setting::Instance().openSound().Value());
  // The knob slides to its stop in half a second of real time, though the game is paused.
  RunFor(0.55);
  EXPECT_EQ(sound->btnSwitch->LocalPosition().x, Stop("SwitchSoundEffect", "ON")->transform()->LocalPosition().x);
}

TEST_F(PopupSettingTest, EachSwitchReadsItsStoredStateOnTheKnob) {
  Open();
  RunFor(0.5);
  EXPECT_EQ(WordOnKnob("SwitchAudio"), "ON");  // both on at first
  EXPECT_EQ(WordOnKnob("SwitchSoundEffect"), "ON");
  support::ClickScreenPoint(CentreOf(Stop("SwitchAudio", "OFF")));
  RunFor(0.55);
  EXPECT_EQ(WordOnKnob("SwitchAudio"), "OFF");
  EXPECT_EQ(WordOnKnob("SwitchSoundEffect"), "ON");
  // The word off the knob is dimmed, so only the stored state reads bright.
  EXPECT_LT(
      Stop("SwitchAudio", "ON")->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->GetColor().r,
      Stop("SwitchAudio", "OFF")->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->GetColor().r);
}

}  // namespace
}  // namespace game
