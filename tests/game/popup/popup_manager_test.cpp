/*
 * Tests the popup manager and the pieces around it: notices, the button that opens a popup, the
 * busy overlay and the touch lock. Showing or hiding a popup flips its shown flag at once, while
 * the animation and the end hooks follow over later frames, so tests run the clock between a call
 * and the checks on its outcome. The order of the hooks is tested with a popup of its own whose
 * script writes into a shared log; the other tests use the game's popups and tap their buttons.
 */
#include "game/popup/popup_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/prefab.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "game/popup/button_open_popup.h"
#include "game/popup/loading_manager.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_scale_animation.h"
#include "game/popup/popup_script.h"
#include "game/popup/spinner_animation.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

using ID = Constans::PopupID;

// Writes every hook it gets into a shared log.
class RecordingScript : public PopupScript,
                        public IPopupBeginShow,
                        public IPopupEndShow,
                        public IPopupBeginHide,
                        public IPopupEndHide {
 public:
  // Static because the prefab creates the script and the tests hold no pointer to it. It outlives
  // a test, so the fixture clears it first.
  static inline std::vector<std::string> log;
  // The cast throws unless the parameter is exactly a std::string, so callers must not pass a bare
  // string literal to ShowPopup.
  void OnBeginShow() override { log.push_back("beginShow " + std::any_cast<std::string>(param)); }
  void OnEndShow() override { log.push_back("endShow"); }
  void OnBeginHide() override { log.push_back("beginHide"); }
  void OnEndHide() override { log.push_back("endHide"); }
};

constexpr const char* kTestPopup = "Popup_Test";

// Built once and kept for the whole run, because the manager is handed its address.
const engine::Prefab& RecordingTemplate() {
  static const engine::Prefab prefab(kTestPopup, [](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create(kTestPopup, parent);
    auto* controller = root->AddComponent<PopupController>();
    controller->PopupID = kTestPopup;
    controller->_view = engine::GameObject::Create("View", root);
    root->AddComponent<RecordingScript>();
    root->AddComponent<PopupScaleAnimation>();
    return root;
  });
  return prefab;
}

class PopupManagerTest : public support::PopupTest {
 protected:
  static const engine::Text* Text(const std::string& id, const std::string& name) {
    return Part(id, name)->GetComponent<engine::Text>();
  }
  // Shown and Active differ while a popup closes: isShow turns false in HidePopup, but the object
  // stays active until the closing animation is over.
  static bool Shown(const std::string& id) { return Controller(id)->isShow; }
  static bool Active(const std::string& id) { return Controller(id)->gameObject()->ActiveSelf(); }
};

// A second manager with the recording popup; it registers itself when it starts.
class PopupProtocolTest : public PopupManagerTest {
 protected:
  PopupProtocolTest() {
    RecordingScript::log.clear();
    engine::GameObject::Create("TestPopups", canvas())
        ->AddComponent<PopupManager>(std::vector<const engine::Prefab*>{&RecordingTemplate()});
    // Lets the new manager start, so that popups() can find the test popup by its id.
    Frames(1);
  }
  std::vector<std::string>& log() { return RecordingScript::log; }
  // The outside callbacks are set on the controller that ShowPopup returns, by which time the
  // script's OnBeginShow has already run. Showing the popup therefore logs no onBeginShow.
  PopupController* Show(const std::string& param) {
    PopupController* c = popups().ShowPopup(kTestPopup, param);
    c->onBeginShow = [this] { log().push_back("onBeginShow"); };
    c->onEndShow = [this] { log().push_back("onEndShow"); };
    c->onBeginHide = [this] { log().push_back("onBeginHide"); };
    c->onEndHide = [this] { log().push_back("onEndHide"); };
    return c;
  }
};

TEST_F(PopupProtocolTest, HooksRunAroundTheAnimationAndOutsideHooksLastOneShowing) {
  PopupController* c = Show("a");
  EXPECT_EQ(log(), (std::vector<std::string>{"beginShow a"}));  // the outside hook was set after it ran
  RunFor(0.25);
  EXPECT_EQ(log().back(), "onEndShow");
  log().clear();
  // On each side of the closing the script's own hook runs before the outside callback.
  popups().HidePopup(kTestPopup);
  EXPECT_FALSE(c->isShow);
  EXPECT_TRUE(c->gameObject()->ActiveSelf());  // still closing
  RunFor(0.25);
  EXPECT_EQ(log(), (std::vector<std::string>{"beginHide", "onBeginHide", "endHide", "onEndHide"}));
  EXPECT_FALSE(c->gameObject()->ActiveSelf());
  EXPECT_FALSE(c->onEndHide);  // cleared by the deactivation
}

TEST_F(PopupProtocolTest, HidingAPopupThatIsNotShownRunsNoHook) {
  popups().HidePopup(kTestPopup);
  popups().HidePopup("Popup_Unknown");
  RunFor(0.5);
  EXPECT_TRUE(log().empty());
  // An unknown id gives null here, and hiding it above does nothing.
  EXPECT_EQ(popups().ShowPopup("Popup_Unknown"), nullptr);
}

TEST_F(PopupProtocolTest, ShowingAgainWhileClosingKeepsTheNewShowingOpen) {
  Show("a");
  RunFor(0.25);
  popups().HidePopup(kTestPopup);
  RunFor(0.1);  // the closing animation is half way
  log().clear();
  // The show call itself finishes the old closing, with both end hooks, before the new showing
  // begins. No onBeginShow follows: the callback set for the first showing is not carried over.
  PopupController* c = popups().ShowPopup(kTestPopup, std::string("b"));
  EXPECT_EQ(log(), (std::vector<std::string>{"endHide", "onEndHide", "beginShow b"}));  // the old closing ends first
  // Runs well past the moment the first closing would have ended. Were any of it still going, it
  // would switch the popup off or leave the view smaller than full size.
  RunFor(0.5);
  EXPECT_TRUE(c->isShow);
  EXPECT_TRUE(c->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(c->View()->transform()->LocalScale().x, 1.0f);
}

TEST_F(PopupManagerTest, ANoticeAlreadyShownIsReturnedUnchanged) {
  PopupController* first = popups().ShowPopup(ID::PopupNotication, Notices::Ok("first"));
  // Differs from the first notice in its description and in having a second button, so a change to
  // either would show below.
  NoticationParam second = Notices::Ok("second");
  second.btnNo = NoticationParam::btn{"No", false, {}};
  EXPECT_EQ(popups().ShowPopup(ID::PopupNotication, second), first);
  EXPECT_EQ(Text(ID::PopupNotication, "Description")->text(), "first");
  EXPECT_FALSE(Part(ID::PopupNotication, "BtnNo")->ActiveSelf());
}

TEST_F(PopupManagerTest, ASecondPopupDrawsAndTakesTouchesAboveTheFirst) {
  popups().ShowPopup(ID::PopupNotication, Notices::Ok("under"));
  popups().ShowPopup(ID::PopupBattle);
  RunFor(0.3);
  // Siblings later in the order draw on top, so the popup shown last needs the higher index.
  EXPECT_GT(Controller(ID::PopupBattle)->transform()->SiblingIndex(),
            Controller(ID::PopupNotication)->transform()->SiblingIndex());
  // The notice's ok button lies under the battle popup: a touch there reaches the battle popup.
  const engine::RectTransform* hit = engine::PointerDispatcher::Raycast(CentreOf(Part(ID::PopupNotication, "BtnYes")));
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform()->IsChildOf(Controller(ID::PopupBattle)->transform()));
}

TEST_F(PopupManagerTest, NoticeButtonsFollowTheirRecords) {
  struct Case {
    const char* name;
    bool yesDisabled;
    bool withNo;
    bool yesShown, noShown;
  };
  // The rounds reuse one notice popup, so a button left visible or hidden by the round before
  // would show up. A disabled yes button is hidden altogether, not greyed out.
  for (const Case& c : {Case{"no second button", false, false, true, false},
                        Case{"both buttons", false, true, true, true}, Case{"disabled yes", true, true, false, true}}) {
    SCOPED_TRACE(c.name);
    int yesClicks = 0;
    NoticationParam param;
    param.title = "T";
    param.description = "D";
    // The callback refers to a counter that lives for this round only. The button must not be
    // clicked after the round until the next ShowPopup has replaced the listener.
    param.btnYes = NoticationParam::btn{"go", c.yesDisabled, [&yesClicks] { ++yesClicks; }};
    if (c.withNo) param.btnNo = NoticationParam::btn{"stay", false, {}};  // does nothing when clicked
    popups().ShowPopup(ID::PopupNotication, param);
    RunFor(0.3);
    EXPECT_EQ(Part(ID::PopupNotication, "BtnYes")->ActiveSelf(), c.yesShown);
    EXPECT_EQ(Part(ID::PopupNotication, "BtnNo")->ActiveSelf(), c.noShown);
    if (c.yesShown) {
      EXPECT_EQ(Part(ID::PopupNotication, "BtnYes")
                    ->transform()
                    ->Find("Text")
                    ->gameObject()
                    ->GetComponent<engine::Text>()
                    ->text(),
                "go");
      Tap(ID::PopupNotication, "BtnYes");
      Tap(ID::PopupNotication, "BtnYes");  // the listener was replaced, not added
      EXPECT_EQ(yesClicks, 2);
    }
    if (c.noShown) Tap(ID::PopupNotication, "BtnNo");
    EXPECT_TRUE(Shown(ID::PopupNotication));  // the notice never hides itself
    popups().HidePopup(ID::PopupNotication);
    RunFor(0.3);
  }
}

TEST_F(PopupManagerTest, OkNoticeAndNoAdsCarryTheirTexts) {
  popups().ShowNoAds();
  EXPECT_EQ(Text(ID::PopupNotication, "Title")->text(), "Notication");
  EXPECT_EQ(Text(ID::PopupNotication, "Description")->text(), "no ads available. \nTry again later.");
  RunFor(0.3);
  Tap(ID::PopupNotication, "BtnYes");
  EXPECT_FALSE(Shown(ID::PopupNotication));
}

TEST_F(PopupManagerTest, TheExitNoticeQuitsOnYesAndClosesOnNo) {
  // The quit request is global. It is cleared here so that an earlier request cannot decide the
  // checks, and again at the end so that this one does not reach later tests.
  engine::Application::ResetForTests();
  popups().ShowPopup(ID::PopupNotication, Notices::ExitApp());
  EXPECT_EQ(Text(ID::PopupNotication, "Description")->text(), "Exit App?");
  RunFor(0.3);
  Tap(ID::PopupNotication, "BtnNo");
  EXPECT_FALSE(Shown(ID::PopupNotication));
  EXPECT_FALSE(engine::Application::QuitRequested());
  // Choosing no has closed the notice, so it is shown again to try the other button.
  popups().ShowPopup(ID::PopupNotication, Notices::ExitApp());
  RunFor(0.3);
  Tap(ID::PopupNotication, "BtnYes");
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::ResetForTests();
}

TEST_F(PopupManagerTest, TryAgainClosesTheNoticeAndRetriesHalfASecondLaterEvenWhilePaused) {
  int retries = 0;
  popups().ShowNoInternet([&retries] { ++retries; });
  EXPECT_EQ(Text(ID::PopupCheckInternet, "Description")->text(),
            "DISCONNECTED\nYou lost connection to the server, please check your internet.");
  RunFor(0.3);
  // Paused only once the opening is over. The retry delay has to run on real time, since scaled
  // time stands still at 0.
  engine::Time::SetTimeScale(0);
  Tap(ID::PopupCheckInternet, "BtnYes");
  EXPECT_FALSE(Shown(ID::PopupCheckInternet));
  // 0.45 seconds is just short of the half second delay, and the next 0.1 brings the total to
  // 0.55, just past it.
  RunFor(0.45);
  EXPECT_EQ(retries, 0);
  RunFor(0.1);
  EXPECT_EQ(retries, 1);
}

TEST_F(PopupManagerTest, TryAgainWithoutARetryOnlyClosesTheNotice) {
  popups().ShowNoInternet();
  RunFor(0.3);
  Tap(ID::PopupCheckInternet, "BtnYes");
  // Longer than the retry delay, so a call to the empty retry would happen within this test.
  RunFor(1);
  EXPECT_FALSE(Active(ID::PopupCheckInternet));
}

TEST_F(PopupManagerTest, ButtonOpenPopupClosesEveryOpenPopupFirst) {
  popups().ShowPopup(ID::PopupSetting);
  popups().ShowNotication("hello");
  auto* opener = engine::GameObject::Create("OpenShop", canvas());
  opener->AddComponent<engine::Button>();
  opener->AddComponent<ButtonOpenPopup>(ID::PopupShop);
  // Lets the new components start before the click.
  Frames(1);
  support::ClickButton(opener);
  // Both popups count as hidden right after the click, though their objects are switched off only
  // when the closing ends, as the last check shows for the settings.
  EXPECT_FALSE(Shown(ID::PopupSetting));
  EXPECT_FALSE(Shown(ID::PopupNotication));
  EXPECT_TRUE(Shown(ID::PopupShop));
  RunFor(0.3);
  EXPECT_FALSE(Active(ID::PopupSetting));
}

TEST_F(PopupManagerTest, HideAllHidesAPopupStillClosingOnceMore) {
  popups().ShowPopup(ID::PopupShop);
  RunFor(0.3);
  popups().HidePopup(ID::PopupShop);
  // The second hide meets a popup that is already closing. It must neither show it again nor keep
  // it from being switched off.
  popups().HideAllPopup();  // the shop is still active while it closes
  EXPECT_FALSE(Shown(ID::PopupShop));
  RunFor(0.3);
  EXPECT_FALSE(Active(ID::PopupShop));
}

TEST_F(PopupManagerTest, TheBusyOverlayStaysUpUntilEveryShowIsMatched) {
  LoadingManager* loading = LoadingManager::Instance();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->gameObject()->ActiveSelf());
  loading->Show();
  loading->Show();
  loading->Hide();
  EXPECT_TRUE(loading->gameObject()->ActiveSelf());
  loading->Hide();
  EXPECT_FALSE(loading->gameObject()->ActiveSelf());
  // The count has gone 1, 2, 1, 0 and must stay at 0 here. At -1 the next Show would only bring it
  // back to 0 and the overlay would stay down.
  loading->Hide();
  EXPECT_FALSE(loading->gameObject()->ActiveSelf());
  EXPECT_EQ(loading->countShow, 0);
  loading->Show();
  EXPECT_TRUE(loading->gameObject()->ActiveSelf());  // one show is enough after the extra hide
}

TEST_F(PopupManagerTest, TheSpinnerKeepsTurningWhileTheGameIsPaused) {
  LoadingManager* loading = LoadingManager::Instance();
  loading->Show();
  engine::Time::SetTimeScale(0);
  const float before = loading->animations.front()->transform()->LocalRotation();
  // With the time scale at 0 the rotation can change only if the spinner does not depend on scaled
  // time.
  Frames(10);
  EXPECT_NE(loading->animations.front()->transform()->LocalRotation(), before);
}

TEST_F(PopupManagerTest, OneUnLockEndsAnyNumberOfLocksAndTheLockTakesEveryTouch) {
  popups().ShowNotication("locked");
  RunFor(0.3);
  int clicks = 0;
  // Added beside the notice's own listener, to count the taps that get through to the button.
  Part(ID::PopupNotication, "BtnYes")->GetComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  LockUIManager* lock = LockUIManager::Instance();
  ASSERT_NE(lock, nullptr);
  lock->Lock();
  lock->Lock();
  EXPECT_EQ(Tap(ID::PopupNotication, "BtnYes"), nullptr);  // swallowed by the blocker
  // Locks are not counted, unlike the shows of the busy overlay: one UnLock ends both.
  lock->UnLock();
  EXPECT_FALSE(lock->gameObject()->ActiveSelf());
  Tap(ID::PopupNotication, "BtnYes");
  // Two taps but one click, because the first fell on the lock.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game
