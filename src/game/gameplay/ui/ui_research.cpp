/*
 * Runs the research screen: a ladder of three rows, a progress bar beside it and a button that
 * buys the next research with gems. A purchase locks the interface, waits for the gems to be
 * spent, raises the player's research level and then animates the ladder to its new state. If the
 * screen is inactive or gets switched off midway, the ladder is rebuilt directly from the level
 * instead. Every route out of a purchase has to release the interface lock and clear the busy
 * flag.
 */
#include "game/gameplay/ui/ui_research.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/game_setting.h"
#include "game/common/text_format.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_research_button.h"
#include "game/model/player.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

// Binding and unbinding share these builders, so both sides name the same target and method.
engine::Delegate<void(int)> ResearchHandler(UIResearch* self) { return {self, &UIResearch::OnResearch}; }
engine::Delegate<void(int)> GemHandler(UIResearch* self) { return {self, &UIResearch::CheckMoney}; }

void Lock(bool locked) {
  if (LockUIManager* lock = LockUIManager::Instance()) locked ? lock->Lock() : lock->UnLock();
}

void ShowNotice(NoticationParam param) {
  if (auto* popups = PopupManager::Instance()) popups->ShowPopup(Constans::PopupID::PopupNotication, std::move(param));
}

}  // namespace

void UIResearch::Awake() {
  const GameSetting& setting = GameSetting::Instance();
  if (txtMoney) txtMoney->SetText(std::to_string(setting.moneyResearch));
  if (btnResearch) btnResearch->onClick.AddListener({this, &UIResearch::Buy});
  player = PlayerVM::Instance().Player();
  const int research = player ? player->Research().Value() : 0;
  if (player) {
    player->Research().OnBind(ResearchHandler(this));
    player->Gem().OnBind(GemHandler(this));
    _bound = true;
  }
  CheckMoney(player ? player->Gem().Value() : 0);
  OnResearch(research);
  // BuildLadder adds to the bar's current height for levels below 3, so the bar has to start from
  // zero.
  SetBar(0);
  BuildLadder(research);
}

void UIResearch::OnDestroy() {
  if (!_bound) return;
  player->Research().UnBind(ResearchHandler(this));
  player->Gem().UnBind(GemHandler(this));
  _bound = false;
}

// At level 1 the rows are types 2, 1, 0 from the top, type 0 is completed and the bar is one row
// high. At level 4 they are types 1, 0, 2, the lower two are completed and the bar is two rows
// high.
void UIResearch::BuildLadder(int research) {
  if (research < 3) {
    // Researches 3, 2, 1 from the top, those already made completed from the bottom up.
    for (int type = 2; type >= 0; --type) {
      UIResearchButton* row = MakeRow(type, false);
      if (row && type < research) {
        row->EnableResearch();
        SetBar(Bar() + kRowHeight);
      }
    }
  } else {
    // The next research on top, the last two made below it.
    for (int back = 0; back < 3; ++back) {
      UIResearchButton* row = MakeRow((research - back) % 3, false);
      if (row && back > 0) row->EnableResearch();
    }
    SetBar(2 * kRowHeight);
  }
  LayoutRows();
}

// Puts a new row at the top or bottom of both the sibling order and buttonList, so index 0 is the
// top row. The animation depends on the two orders matching. Returns null when the template or
// content is missing.
UIResearchButton* UIResearch::MakeRow(int type, bool first) {
  if (!researchButton || !content) {
    engine::Log::Error("UIResearch: the ladder needs its row template and its content");
    return nullptr;
  }
  engine::GameObject* go = researchButton->Instantiate(content->gameObject());
  auto* row = go ? go->GetComponent<UIResearchButton>() : nullptr;
  if (!row) {
    engine::Log::Error("UIResearch: the row template has no UIResearchButton");
    // A copy without the row component would otherwise stay in the content as a stray child.
    if (go) engine::GameObject::Destroy(go);
    return nullptr;
  }
  row->SetUp(type);
  if (first) {
    go->transform()->SetAsFirstSibling();
    buttonList.insert(buttonList.begin(), row);
  } else {
    buttonList.push_back(row);
  }
  return row;
}

void UIResearch::LayoutRows() const {
  if (!content) return;
  float y = 0;
  for (engine::Transform* child : content->transform()->Children()) {
    auto* rect = child->gameObject()->GetComponent<engine::RectTransform>();
    // Rows just marked for destruction can still be among the children when the ladder is rebuilt;
    // counting them would push the new rows down.
    if (!rect || child->gameObject()->IsDestroyed()) continue;
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    // With the anchor and pivot at the top centre, the rows land at y 0, -kRowHeight and -2 *
    // kRowHeight.
    rect->SetAnchoredPosition({0, y});
    y -= kRowHeight;
  }
}

void UIResearch::SetBar(float height) const {
  if (researchProcess) researchProcess->SetHeight(height);
}

float UIResearch::Bar() const { return researchProcess ? researchProcess->Height() : 0; }

void UIResearch::OnResearch(int researchLevel) {
  const GameSetting& setting = GameSetting::Instance();
  // Picks the kind of the next research: level 0 gives 1 (attack), level 1 gives 2 (heal) and
  // level 2 gives 0 (base). The added 3 keeps the index in range for negative levels, as the C++
  // remainder keeps the sign: level -2 gives -1, then 2.
  const int n = ((researchLevel + 1) % 3 + 3) % 3;
  const int percent = n == 0   ? setting.researchBasePercent
                      : n == 1 ? setting.researchAtkPercent
                               : setting.researchHealPercent;
  const std::string value = std::to_string(percent);
  if (txtDetail) txtDetail->SetText(TextFormat::Format(researchTexts[static_cast<std::size_t>(n)], {&value, 1}));
}

void UIResearch::CheckMoney(int gem) const {
  // While a research is under way the button stays off, whatever the gems do meanwhile.
  if (btnResearch) btnResearch->SetInteractable(!_busy && gem >= GameSetting::Instance().moneyResearch);
}

void UIResearch::SetBusy(bool busy) {
  // Set before CheckMoney, which reads the flag to decide whether the button may be used.
  _busy = busy;
  Lock(busy);
  CheckMoney(player ? player->Gem().Value() : 0);
}

void UIResearch::Buy() { ResearchOnClick().Forget(); }

engine::Task<> UIResearch::ResearchOnClick() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->HasInternet() || !zunbo::ZunboSupport::IsLoggeds()) {
    ShowNotice(Notices::Ok(Notices::kNoInternet));
    co_return;
  }
  const int price = GameSetting::Instance().moneyResearch;
  // This shared pointer keeps the player alive through the wait, even if the screen and its own
  // reference are gone.
  auto buyer = player;
  // The price is checked again here, and too few gems end the attempt without a notice.
  if (!buyer || buyer->Gem().Value() < price) co_return;
  // Locked before the wait begins, so a second click cannot start another purchase while the first
  // is pending.
  SetBusy(true);
  const engine::WeakRef<UIResearch> self(this);
  const auto result = co_await buyer->UseGem(price);
  if (!self) {
    Lock(false);  // the screen went away with its scene while the server answered
    co_return;
  }
  if (result.isSuccess) {
    // Raised before the animation starts, because both the animation and the rebuild read the new
    // level from the player.
    buyer->Research() = buyer->Research().Value() + 1;
    if (gameObject()->ActiveInHierarchy()) {
      // Set before the coroutine starts, so OnDisable can tell that an animation needs finishing
      // if the screen goes off.
      _animating = true;
      StartCoroutine(ResearchAnimation());
    } else {
      FinishWithoutAnimation();
    }
    buyer->SaveAll();
    co_return;
  }
  // The notice sits under the interface lock, so the lock goes now; the buy button comes back
  // when the player has read the notice.
  Lock(false);
  // Cleared directly rather than through SetBusy, which would also run CheckMoney and could switch
  // the buy button on before the notice is read.
  _busy = false;
  NoticationParam notice = Notices::Ok(Notices::kSomethingWrong);
  // Wraps the notice's own click action so that it still runs first. The screen is held weakly
  // because the notice may outlive it.
  notice.btnYes->onClick = [self, hide = std::move(notice.btnYes->onClick)] {
    if (hide) hide();
    if (UIResearch* screen = self.get()) screen->OnFailureClosed();
  };
  if (PopupManager::Instance()) {
    ShowNotice(std::move(notice));
  } else {
    // With no popup manager there will be no click to wait for, so the button is restored now.
    OnFailureClosed();
  }
}

void UIResearch::OnFailureClosed() { SetBusy(false); }

// Grows the bar by one row, then completes the row just researched. From level 3 on, the ladder
// also scrolls so that three rows remain. The result has to match what BuildLadder makes for the
// same level.
engine::Routine UIResearch::ResearchAnimation() {
  const int research = player ? player->Research().Value() : 0;
  const engine::WeakRef<UIResearch> self(this);
  // The tween callbacks hold the screen weakly, since they may be called after it is destroyed.
  auto grow = engine::tweens::To<float>([self] { return self ? self->Bar() : 0.0f; },
                                        [self](float h) {
                                          if (self) self->SetBar(h);
                                        },
                                        Bar() + kRowHeight, kGrowDuration);
  grow->SetLink(gameObject());
  co_yield grow->WaitForCompletion();
  if (research >= 3 && !buttonList.empty() && content) {
    buttonList.front()->EnableResearch();
    // At level 3 the rows 2, 1, 0 become 0, 2, 1, 0 until the scroll ends and the bottom one is
    // removed.
    MakeRow(research % 3, true);
    LayoutRows();
    // The new top row pushes the others down by one row height. Raising the content by the same
    // amount keeps them in place on screen, and the scroll to 0 then brings the new row into view.
    content->SetAnchoredPosition({content->AnchoredPosition().x, kRowHeight});
    auto shrink = engine::tweens::To<float>([self] { return self ? self->Bar() : 0.0f; },
                                            [self](float h) {
                                              if (self) self->SetBar(h);
                                            },
                                            Bar() - kRowHeight, kScrollDuration);
    shrink->SetLink(gameObject());
    auto scroll = engine::tweens::DOAnchorPos(content, {0, 0}, kScrollDuration);
    co_yield scroll->WaitForCompletion();
    if (content->transform()->ChildCount() > 0) {
      // The last child and the last entry of buttonList are the same bottom row, so both are
      // removed together.
      engine::GameObject::Destroy(content->transform()->GetChild(content->transform()->ChildCount() - 1)->gameObject());
    }
    if (!buttonList.empty()) buttonList.pop_back();
  } else if (research >= 1 && research < 3) {
    // Below level 3 the ladder fills from the bottom without scrolling: level 1 completes index 2
    // and level 2 completes index 1.
    const std::size_t index = static_cast<std::size_t>(3 - research);
    if (index < buttonList.size()) buttonList[index]->EnableResearch();
  }
  _animating = false;
  SetBusy(false);
}

void UIResearch::OnDisable() {
  // A screen switched off mid-animation stops its routine: land on the final ladder and unlock.
  if (!_animating) return;
  // An object being destroyed must not get new rows, so just the flags and the interface lock are
  // released.
  if (gameObject()->IsDestroyed()) {
    _animating = false;
    _busy = false;
    Lock(false);
    return;
  }
  FinishWithoutAnimation();
}

// Replaces all rows with a fresh ladder for the player's current level, whatever point the
// animation had reached. Resetting the content offset undoes a half-finished scroll, and the final
// SetBusy unlocks the interface.
void UIResearch::FinishWithoutAnimation() {
  _animating = false;
  for (UIResearchButton* row : buttonList) engine::GameObject::Destroy(row->gameObject());
  buttonList.clear();
  if (content) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  SetBar(0);
  BuildLadder(player ? player->Research().Value() : 0);
  SetBusy(false);
}

void UIResearch::ShowInfo() {
  const GameSetting& setting = GameSetting::Instance();
  // The popup gets total bonuses in the order attack, heal, base. A percent of 5 researched three
  // times gives "15", and without a player each total is "0".
  std::vector<std::string> values{
      std::to_string(setting.researchAtkPercent * (player ? player->ResearchAtk() : 0)),
      std::to_string(setting.researchHealPercent * (player ? player->ResearchHp() : 0)),
      std::to_string(setting.researchBasePercent * (player ? player->ResearchBaseHp() : 0))};
  if (auto* popups = PopupManager::Instance())
    popups->ShowPopup(Constans::PopupID::PopupInfoResearch, std::move(values));
}

void UIResearch::SwitchShop() {
  // Switched off directly rather than through Hide. This also triggers OnDisable, which settles a
  // running animation before the shop opens.
  gameObject()->SetActive(false);
  if (UIControlManager* screens = UIControlManager::Instance()) screens->OpenShop();
}

void UIResearch::OnBack() {
  if (UIControlManager* screens = UIControlManager::Instance()) screens->Back(this);
}

// An empty routine makes the base class wait a single frame instead.
engine::Routine UIResearch::OnShow() { return {}; }
engine::Routine UIResearch::OnHide() { return {}; }

}  // namespace game
