/*
 * Sends simulated clicks through the UI and checks which object takes them. Tests build canvases,
 * buttons and blockers on a 1280 x 720 screen, click a point or a button, then compare the
 * returned object with the log that the buttons' listeners write. A screen click first finds the
 * topmost graphic under the point and then climbs from it to an object that handles clicks; if
 * there is none, the result is null and nothing further down is tried. Draw order, masks, enabled
 * flags and scale decide what can be found.
 */
#include <string>

#include "engine/base/delegate.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_clicker.h"
#include "support/ui_fixture.h"

using namespace engine;
using support::ClickButton;
using support::ClickScreenPoint;

namespace {

// Keeps one log for the buttons of a test: a click on "Over" and then on "Under" gives
// "Over;Under;", so a single string comparison checks the receivers, their order and the number of
// clicks. The listeners hold a pointer to the fixture and their own copy of the name.
class PointerDispatch : public support::UiTest {
 protected:
  // A button of 200 x 100 centred on the screen (640, 360), counting its clicks.
  GameObject* MakeButton(const char* name, GameObject* parent, Vector2 position = {}, Vector2 size = {200, 100}) {
    GameObject* go = MakeElement(name, parent, position, size);
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.AddListener([this, n = std::string(name)] { clicks += n + ";"; });
    return go;
  }
  // Covers the whole screen with a transparent image. Being invisible does not stop it from taking
  // clicks, and it has no click handler, so a click that lands on it ends with null.
  GameObject* MakeBlocker(GameObject* parent) {
    GameObject* go = MakeElement("Blocker", parent, {}, {1280, 720});
    go->AddComponent<Image>()->SetColor(Color::Clear());
    return go;
  }
  std::string clicks;
};

// Counts the clicks delivered through the handler interface, which lets a test tell them apart
// from the onClick listeners that write the log.
struct ClickProbe : Component, IPointerClickHandler {
  int count = 0;
  void OnPointerClick() override { ++count; }
};

// A plain object, not a component, whose address and method together form a delegate that can be
// built again later for removal.
struct Listener {
  int count = 0;
  void OnClick() { ++count; }
};

TEST_F(PointerDispatch, ClickGoesToTheTopMostOfOverlappingButtons) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* under = MakeButton("Under", canvas, {-50, 0});
  GameObject* over = MakeButton("Over", canvas, {50, 0});

  // Under spans x 490 to 690 and Over spans 590 to 790, so 640 lies in both and 500 only in Under.
  EXPECT_EQ(ClickScreenPoint({640, 360}), over);   // in both: the later sibling is on top
  EXPECT_EQ(ClickScreenPoint({500, 360}), under);  // only in the one beneath
  EXPECT_EQ(clicks, "Over;Under;");
  EXPECT_EQ(ClickScreenPoint({100, 100}), nullptr);  // empty screen
  EXPECT_EQ(clicks, "Over;Under;");

  over->transform()->SetAsFirstSibling();  // now drawn first, so underneath
  ClickScreenPoint({640, 360});
  EXPECT_EQ(clicks, "Over;Under;Under;");
}

TEST_F(PointerDispatch, AMaskClipsTheClicksAndTheVisibleAreaOfWhatLiesInIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* outer = MakeElement("Outer", canvas, {}, {400, 200});  // x 440..840, y 260..460
  outer->AddComponent<RectMask2D>();
  GameObject* inner = MakeElement("Inner", outer, {200, 0}, {400, 400});  // x 640..1040, y 160..560
  inner->AddComponent<RectMask2D>();
  GameObject* button = MakeButton("Half", inner, {0, 0}, {400, 100});  // x 640..1040
  const auto clip = RectMask2D::ClipOf(*button->GetComponent<RectTransform>());
  ASSERT_TRUE(clip.has_value());
  // The clip is the overlap of the two masks: x from max(440, 640) to min(840, 1040) and y from
  // max(260, 160) to min(460, 560), which is 200 by 200 starting at (640, 260).
  EXPECT_EQ(*clip, (Rect{640, 260, 200, 200}));
  EXPECT_FALSE(RectMask2D::ClipOf(*canvas->GetComponent<RectTransform>()).has_value());

  EXPECT_EQ(ClickScreenPoint({700, 360}), button);   // inside both masks
  EXPECT_EQ(ClickScreenPoint({900, 360}), nullptr);  // on the button, clipped away by the outer mask
  // With the outer mask off, only the inner one clips. It reaches x = 1040, so the point at 900
  // that was just refused now hits the button.
  outer->GetComponent<RectMask2D>()->SetEnabled(false);
  EXPECT_EQ(ClickScreenPoint({900, 360}), button);
  EXPECT_EQ(clicks, "Half;Half;");
}

TEST_F(PointerDispatch, ClickOnAChildGraphicGoesUpToItsButton) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* button = MakeButton("Buy", canvas);
  GameObject* icon = MakeElement("Icon", button, {60, 0}, {40, 40});
  icon->AddComponent<Image>("coin");

  // The icon is centred at x = 640 + 60 and covers 680 to 720, so the raycast finds the icon
  // itself. The click then climbs to the parent, which has the button.
  EXPECT_EQ(PointerDispatcher::Raycast({700, 360})->gameObject(), icon);
  EXPECT_EQ(ClickScreenPoint({700, 360}), button);
  EXPECT_EQ(clicks, "Buy;");
}

// Every way an input blocker can lie over a button; each takes the click, until it is hidden.
TEST_F(PointerDispatch, AnActiveBlockerSwallowsEveryClickBeneathIt) {
  enum class Where { LaterSibling, HigherCanvasCreatedEarlier, EqualCanvasCreatedLater };
  for (Where where : {Where::LaterSibling, Where::HigherCanvasCreatedEarlier, Where::EqualCanvasCreatedLater}) {
    SCOPED_TRACE(static_cast<int>(where));
    MainLoop::Reset();
    // The log must start empty in each case, or the "Play;" of the case before would fail the
    // checks below.
    clicks.clear();
    GameObject* blocker = nullptr;
    // This blocker's canvas has to be created before the button's, so that only its higher sort
    // order can put it on top. In the last case the sort orders are equal and the later creation
    // decides.
    if (where == Where::HigherCanvasCreatedEarlier) blocker = MakeBlocker(MakeCanvas("Popups", 10));
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* button = MakeButton("Play", canvas);
    if (where == Where::LaterSibling) blocker = MakeBlocker(canvas);
    if (where == Where::EqualCanvasCreatedLater) blocker = MakeBlocker(MakeCanvas("Overlay"));

    EXPECT_EQ(PointerDispatcher::Raycast({640, 360})->gameObject(), blocker);
    EXPECT_EQ(ClickScreenPoint({640, 360}), nullptr);
    // This point is far outside the button, which shows that the blocker also gives null where
    // nothing lies beneath it.
    EXPECT_EQ(ClickScreenPoint({10, 10}), nullptr);
    EXPECT_EQ(clicks, "");

    blocker->SetActive(false);
    EXPECT_EQ(ClickScreenPoint({640, 360}), button);
    EXPECT_EQ(clicks, "Play;");
  }
}

TEST_F(PointerDispatch, LowerCanvasOrAGraphicThatIsNoRaycastTargetDoesNotBlock) {
  GameObject* canvas = MakeCanvas("Canvas", 5);
  GameObject* button = MakeButton("Play", canvas);
  MakeBlocker(MakeCanvas("Background", -1));  // created later, but sorted below
  // This blocker and the next are later siblings of the button and would cover it; one is let
  // through by its raycast flag, the other by its disabled image.
  MakeBlocker(canvas)->GetComponent<Image>()->SetRaycastTarget(false);
  GameObject* disabled = MakeBlocker(canvas);
  disabled->GetComponent<Image>()->SetEnabled(false);

  EXPECT_EQ(ClickScreenPoint({640, 360}), button);
  EXPECT_EQ(clicks, "Play;");
}

TEST_F(PointerDispatch, InactiveObjectsAndCanvasesAreNotHit) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeElement("Panel", canvas, {}, {400, 400});
  GameObject* button = MakeButton("Play", parent);

  parent->SetActive(false);
  EXPECT_EQ(ClickScreenPoint({640, 360}), nullptr);
  EXPECT_FALSE(ClickButton(button));
  // Each obstacle is undone before the next is set, so every null result has a single cause.
  parent->SetActive(true);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(ClickScreenPoint({640, 360}), nullptr);
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  button->transform()->SetLocalScale({0, 1, 1});  // scaled to nothing, e.g. before a pop-in tween
  EXPECT_EQ(ClickScreenPoint({640, 360}), nullptr);
  EXPECT_EQ(clicks, "");

  button->transform()->SetLocalScale({1, 1, 1});
  EXPECT_EQ(ClickScreenPoint({640, 360}), button);
  EXPECT_EQ(clicks, "Play;");
}

TEST_F(PointerDispatch, NonInteractableButtonStillDeliversTheClickToItsObjectsHandlers) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* outer = MakeButton("Outer", canvas, {}, {600, 600});
  GameObject* button = MakeButton("Ad", outer);
  auto* probe = button->AddComponent<ClickProbe>();
  button->GetComponent<Button>()->SetInteractable(false);

  // The click stops at the non-interactable button: no onClick, and none for the button around it.
  EXPECT_EQ(ClickScreenPoint({640, 360}), button);
  // Click reports false because the button is not interactable, yet the probe on the same object
  // still hears it. Together with the screen click above, that makes a count of 2.
  EXPECT_FALSE(ClickButton(button));
  EXPECT_EQ(probe->count, 2);
  EXPECT_EQ(clicks, "");

  button->GetComponent<Button>()->SetInteractable(true);
  EXPECT_TRUE(ClickButton(button));
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(clicks, "Ad;");

  probe->SetEnabled(false);  // disabled handlers hear nothing
  ClickScreenPoint({640, 360});
  EXPECT_EQ(probe->count, 3);
}

TEST_F(PointerDispatch, RemoveListenerWithAFreshlyBuiltDelegate) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton("Play", canvas)->GetComponent<Button>();
  Listener a, b;
  button->onClick.AddListener({&a, &Listener::OnClick});
  button->onClick.AddListener({&b, &Listener::OnClick});

  // Removal compares the object and the method, not the delegate instance. Both listeners share
  // the method, so the object alone keeps b registered.
  button->onClick.RemoveListener(Delegate<void()>(&a, &Listener::OnClick));
  button->onClick.RemoveListener([] {});  // a lambda built here matches nothing
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(b.count, 1);
  EXPECT_EQ(clicks, "Play;");

  // This also drops the logging listener added by MakeButton, so the log stays at "Play;". Click
  // still returns true, since its result does not depend on having listeners.
  button->onClick.RemoveAllListeners();
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(b.count, 1);
  EXPECT_EQ(clicks, "Play;");
}

TEST_F(PointerDispatch, ListenerRemovedDuringAClickStillRunsThatClickOnly) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton("Play", canvas)->GetComponent<Button>();
  Listener later;
  // A lambda cannot be compared, so the delegate carries an object and a key as its identity. The
  // listener uses its captures after removing itself, so the running callback has to stay alive
  // until it returns.
  button->onClick.AddListener(Delegate<void()>(&later, "remove-self", [&] {
    // The empty body does not matter here: the same object and key are enough to match the
    // registered delegate.
    button->onClick.RemoveListener(Delegate<void()>(&later, "remove-self", [] {}));
    ++later.count;
  }));
  button->Click();
  button->Click();
  EXPECT_EQ(later.count, 1);
  EXPECT_EQ(clicks, "Play;Play;");
}

}  // namespace

TEST_F(PointerDispatch, ADisabledRaycasterLetsClicksThroughItsWholeTree) {
  GameObject* under = MakeButton("Under", MakeCanvas("Below"));
  GameObject* top = MakeCanvas("Top", 10);
  auto* raycaster = top->AddComponent<GraphicRaycaster>();
  GameObject* panel = MakeElement("Panel", top, {}, {400, 300});
  // The button sits two levels below the raycaster's object, so the switch has to reach past
  // direct children.
  GameObject* over = MakeButton("Over", panel);

  EXPECT_EQ(ClickScreenPoint({640, 360}), over);
  raycaster->SetEnabled(false);  // still drawn, but no longer receives input
  EXPECT_EQ(ClickScreenPoint({640, 360}), under);
  raycaster->SetEnabled(true);
  EXPECT_EQ(ClickScreenPoint({640, 360}), over);
  EXPECT_EQ(clicks, "Over;Under;Over;");
}
