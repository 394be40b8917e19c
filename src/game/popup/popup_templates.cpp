/*
 * Builds the popups' object trees in code and wraps the builders as prefabs. Each builder asks
 * PopupFrame for a root and a view of a given size, adds the popup's script to the root, fills the
 * view with widgets and connects the buttons to the script's methods. Widgets the script must
 * change later are stored in its fields. PopupTemplates::All() creates the prefabs once and lists
 * them together with two templates built elsewhere.
 */
#include "game/popup/popup_templates.h"

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/player/ui/btn_switch.h"
#include "game/gameplay/player/ui/cooldown_button.h"
#include "game/popup/popup_battle.h"
#include "game/popup/popup_frame.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_info_research_template.h"
#include "game/popup/popup_ready_start.h"
#include "game/popup/popup_scale_animation.h"
#include "game/popup/popup_setting.h"
#include "game/popup/popup_shop.h"
#include "game/popup/popup_upgrade_template.h"
#include "game/popup/popup_win_lose.h"
#include "game/popup/popup_yes_no_simple.h"
#include "game/popup/ui_factory.h"

namespace game {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Click = engine::Delegate<void()>;

// There is no button here, because PopupReadyStart hides itself when its countdown ends. The bar's
// range of 0 to 100 must match the end value of 100 that the script tweens the slider to.
GameObject* BuildReadyStart(GameObject* parent) {
  PopupFrame f = PopupFrame::Make(Constans::PopupID::PopupReadyStart, parent, {720, 240});
  auto* script = f.root->AddComponent<PopupReadyStart>();
  UiFactory::Label("Title", f.view, "GET READY!", {600, 70}, {0, 55}, 48, UiFactory::kGold);
  script->slider = UiFactory::Bar("Slider", f.view, {600, 36}, {0, -40}, 0, 100, UiFactory::kButton);
  return f.root;
}

// "Popup_Win" and "Popup_Lose" share the script and the layout; the banner differs.
GameObject* BuildResult(GameObject* parent, const char* popupID, const std::string& banner, Color bannerColor) {
  PopupFrame f = PopupFrame::Make(popupID, parent, {640, 460});
  auto* script = f.root->AddComponent<PopupWinLose>();
  // The banner flies in on its own, so it sits beside the scaled view rather than inside it.
  script->title = UiFactory::Label("Title", f.root, banner, {560, 90}, {0, 165}, 64, bannerColor)->gameObject();
  script->txtReward = UiFactory::Label("TxtReward", f.view, "REWARD", {300, 40}, {0, 80}, 30)->gameObject();
  script->rewardIcon = UiFactory::Panel("RewardIcon", f.view, {56, 56}, {-80, 15}, UiFactory::kGold, false);
  // Panel() has to put an Image on the object it returns, as the component is used here without a
  // check.
  script->rewardIcon->GetComponent<engine::Image>()->SetSprite("icon_coin");
  script->rewardText = UiFactory::Label("RewardText", f.view, "0", {200, 60}, {40, 15}, 44, UiFactory::kGold);
  // Revealed with a reward; pressable while the video's cooldown is over.
  engine::Text* videoLabel = nullptr;
  // MakeButton() returns the button and writes its caption through the last argument; the caption
  // is needed for the cooldown component below.
  engine::Button* video = UiFactory::MakeButton("BtnVideoReward", f.view, PopupWinLose::kVideoRewardLabel, {320, 64},
                                                {0, -80}, UiFactory::kButton, &videoLabel);
  video->onClick.AddListener(Click(script, &PopupWinLose::OnClickVideoReward));
  script->btnVideoReward = video->gameObject();
  // The cooldown component sits on the button's own object and is handed both the button and its
  // caption. The script keeps the component as well as the object, so it can reach either one.
  script->doubleCoinButton = video->gameObject()->AddComponent<CooldownButton>();
  script->doubleCoinButton->button = video;
  script->doubleCoinButton->text = videoLabel;
  // Despite its name this object is a whole button, and the script's txtContinue refers to that
  // object rather than to the label on it.
  engine::Button* next = UiFactory::MakeButton("TxtContinue", f.view, "CONTINUE", {260, 64}, {0, -170});
  next->onClick.AddListener(Click(script, &PopupWinLose::OnClickContinue));
  script->txtContinue = next->gameObject();
  return f.root;
}

constexpr Color kSwitchSelected = Color::White();
constexpr Color kSwitchDimmed{0.55f, 0.57f, 0.62f, 1};

// A two-stop switch whose knob slides beneath the stop labels: the label on the knob is the
// selected one and reads bright, the other is dimmed. (A knob drawn over the labels would hide the
// selected word and leave the other one to read.)
BtnSwitch* MakeSwitch(const char* name, GameObject* parent, Vector2 position) {
  GameObject* track = UiFactory::Panel(name, parent, {180, 64}, position, Color{0.08f, 0.08f, 0.1f, 1}, false);
  auto* sw = track->AddComponent<BtnSwitch>();
  // Created before the stop buttons, so that it comes first among the track's children and stays
  // beneath their labels. It starts on the left stop, index 0: 84 wide and centred at -45, it
  // spans -87 to -3.
  sw->btnSwitch = UiFactory::Panel("Knob", track, {84, 56}, {-45, 0}, UiFactory::kButton, false)->transform();
  const char* labels[] = {"ON", "OFF"};
  std::vector<engine::Text*> captions;
  for (int i = 0; i < 2; ++i) {
    engine::Text* caption = nullptr;
    // Each stop takes half of the 180-wide track: at 90 wide, centres of -45 and 45 span -90 to 0
    // and 0 to 90. The clear background lets the knob show through.
    engine::Button* stop = UiFactory::MakeButton(labels[i], track, labels[i], {90, 64}, {i == 0 ? -45.f : 45.f, 0},
                                                 Color::Clear(), &caption);
    // The index is captured by value, so each button keeps its own. It is also part of the
    // delegate's name, which gives the two stops different names on the same switch.
    stop->onClick.AddListener(Click(sw, "SwitchButton" + std::to_string(i), [sw, i] { sw->SwitchButton(i); }));
    // The position in this list is the stop's index, so ON must be added first: PopupSetting takes
    // index 0 as on and 1 as off.
    sw->buttonSwitchs.push_back(stop->gameObject());
    captions.push_back(caption);
  }
  // The list of captions is captured by copy, since the local one is gone by the time the switch
  // fires. Index 1 dims ON and brightens OFF; an index outside 0 and 1 would dim both.
  sw->onSwitch.AddListener(engine::Delegate<void(int)>(sw, "HighlightStop", [captions](int index) {
    for (std::size_t i = 0; i < captions.size(); ++i)
      captions[i]->SetColor(static_cast<int>(i) == index ? kSwitchSelected : kSwitchDimmed);
  }));
  return sw;
}

GameObject* BuildSetting(GameObject* parent) {
  PopupFrame f = PopupFrame::Make(Constans::PopupID::PopupSetting, parent, {560, 480});
  auto* script = f.root->AddComponent<PopupSetting>();
  UiFactory::Label("Title", f.view, "SETTINGS", {400, 60}, {0, 190}, 44, UiFactory::kGold);
  UiFactory::Label("TxtMusic", f.view, "Music", {200, 50}, {-120, 100}, 32);
  // Label and switch share the same height. The label, 200 wide at -120, spans -220 to -20, and
  // the switch, 180 wide at 110, spans 20 to 200, which leaves a gap of 40 between them.
  script->btnSwitchAudio = MakeSwitch("SwitchAudio", f.view, {110, 100});
  // The index passed in is ignored, because OnSwitchAudio() asks the switch for it. The switch
  // therefore has to store its new index before it raises onSwitch, or the old setting would be
  // saved again.
  script->btnSwitchAudio->onSwitch.AddListener(
      engine::Delegate<void(int)>(script, "OnSwitchAudio", [script](int) { script->OnSwitchAudio(); }));
  UiFactory::Label("TxtSound", f.view, "Sound", {200, 50}, {-120, 20}, 32);
  script->btnSwitchSoundEffect = MakeSwitch("SwitchSoundEffect", f.view, {110, 20});
  script->btnSwitchSoundEffect->onSwitch.AddListener(
      engine::Delegate<void(int)>(script, "OnSwitchSoudEffect", [script](int) { script->OnSwitchSoudEffect(); }));
  script->btnExit = UiFactory::MakeButton("BtnExit", f.view, "EXIT BATTLE", {300, 64}, {0, -80},
                                          Color{0.8f, 0.25f, 0.2f, 1});
  script->btnExit->onClick.AddListener(Click(script, &PopupSetting::OnExitGame));
  // No listener is added here: PopupSetting adds its own in OnEnable() and removes it in
  // OnDisable(), and a second one could open the form twice for one press.
  script->_privacySettingButton = UiFactory::MakeButton("BtnPrivacy", f.view, "PRIVACY", {300, 56}, {0, -160},
                                                        UiFactory::kButtonMuted);
  engine::Button* close = UiFactory::MakeButton("BtnClose", f.view, "X", {64, 64}, {250, 210});
  close->onClick.AddListener(Click(script, &PopupSetting::Close));
  return f.root;
}

// Serves two popups that differ only in their identifier. The builder connects no button; it hands
// the title, the description, both buttons and their captions to PopupYesNoSimple, and the texts
// set here are just starting values.
GameObject* BuildNotice(GameObject* parent, const char* popupID) {
  PopupFrame f = PopupFrame::Make(popupID, parent, {620, 380});
  auto* script = f.root->AddComponent<PopupYesNoSimple>();
  script->Title = UiFactory::Label("Title", f.view, "Notication", {560, 60}, {0, 140}, 40, UiFactory::kGold);
  script->Description = UiFactory::Label("Description", f.view, "", {560, 160}, {0, 30}, 30);
  // The caption pointer is written straight into the script's field. The two buttons mirror each
  // other, spanning -240 to -20 and 20 to 240.
  script->BtnYes = UiFactory::MakeButton("BtnYes", f.view, "ok", {220, 64}, {-130, -130}, UiFactory::kButton,
                                         &script->textBtnYes);
  script->BtnNo = UiFactory::MakeButton("BtnNo", f.view, "No", {220, 64}, {130, -130}, UiFactory::kButtonMuted,
                                        &script->textBtnNo);
  return f.root;
}

// The close button is the only control, and the script keeps no pointer to any widget.
GameObject* BuildShop(GameObject* parent) {
  PopupFrame f = PopupFrame::Make(Constans::PopupID::PopupShop, parent, {900, 560});
  auto* script = f.root->AddComponent<PopupShop>();
  UiFactory::Label("Title", f.view, "SHOP", {400, 70}, {0, 230}, 48, UiFactory::kGold);
  engine::Button* close = UiFactory::MakeButton("BtnClose", f.view, "X", {64, 64}, {410, 240});
  close->onClick.AddListener(Click(script, &PopupShop::Close));
  return f.root;
}

GameObject* BuildBattle(GameObject* parent) {
  PopupFrame f = PopupFrame::Make(Constans::PopupID::PopupBattle, parent, {640, 400});
  auto* script = f.root->AddComponent<PopupBattle>();
  // This is only the starting text; the script holds the Text itself and can replace it.
  script->stage = UiFactory::Label("Stage", f.view, "SEASON I: BATTLE I", {580, 70}, {0, 110}, 40, UiFactory::kGold);
  engine::Button* play = UiFactory::MakeButton("BtnPlay", f.view, "PLAY", {260, 72}, {0, -10});
  play->onClick.AddListener(Click(script, &PopupBattle::OnPlay));
  engine::Button* shop = UiFactory::MakeButton("BtnShop", f.view, "SHOP", {260, 64}, {0, -110},
                                               UiFactory::kButtonMuted);
  shop->onClick.AddListener(Click(script, &PopupBattle::OpenShop));
  return f.root;
}
}  // namespace

// The function's statics are created on the first call and keep their addresses, so the list can
// hold plain pointers to them and every call returns the same list.
const std::vector<const engine::Prefab*>& PopupTemplates::All() {
  static const engine::Prefab readyStart(Constans::PopupID::PopupReadyStart, BuildReadyStart);
  // The lambda adapts BuildResult(), which also needs an identifier, a banner and a colour, to the
  // form with only a parent that the plain builders have.
  static const engine::Prefab win(Constans::PopupID::PopupWin, [](GameObject* parent) {
    return BuildResult(parent, Constans::PopupID::PopupWin, "VICTORY", UiFactory::kGold);
  });
  static const engine::Prefab lose(Constans::PopupID::PopupLose, [](GameObject* parent) {
    return BuildResult(parent, Constans::PopupID::PopupLose, "DEFEAT", Color{0.9f, 0.3f, 0.25f, 1});
  });
  static const engine::Prefab setting(Constans::PopupID::PopupSetting, BuildSetting);
  static const engine::Prefab notication(Constans::PopupID::PopupNotication, [](GameObject* parent) {
    return BuildNotice(parent, Constans::PopupID::PopupNotication);
  });
  static const engine::Prefab checkInternet(Constans::PopupID::PopupCheckInternet, [](GameObject* parent) {
    return BuildNotice(parent, Constans::PopupID::PopupCheckInternet);
  });
  static const engine::Prefab shop(Constans::PopupID::PopupShop, BuildShop);
  static const engine::Prefab battle(Constans::PopupID::PopupBattle, BuildBattle);
  // A popup missing from this list does not reach a manager that is given it. Order matters when
  // two templates carry the same identifier, since PopupManager keeps the first.
  static const std::vector<const engine::Prefab*> all{&readyStart,
                                                      &win,
                                                      &lose,
                                                      &setting,
                                                      &notication,
                                                      &checkInternet,
                                                      &shop,
                                                      &battle,
                                                      &PopupInfoResearchTemplate(),
                                                      &PopupUpgradeTemplate()};
  return all;
}

}  // namespace game
