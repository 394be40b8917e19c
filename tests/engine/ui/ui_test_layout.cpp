/*
 * Checks how UI elements are placed, ordered and driven by sliders, text tags and tweens. Most
 * layout tests build a canvas on a 1280 x 720 screen whose centre is (640, 360), with y pointing
 * up, then set anchors, pivot, size or scale and read back the resulting rectangle. Rectangles are
 * given as left, bottom, width and height. Changes to a parent or to the screen must show up in
 * the children without setting the children again.
 */
#include <gmock/gmock.h>

#include "engine/core/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

using UiLayout = support::UiTest;

// Compares x and y only and ignores z. The tolerance absorbs the rounding that scaling and
// rotation bring in.
void ExpectNear(Vector3 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiLayout, RootCanvasCoversTheScreenAndFollowsItsSize) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* corner = MakeElement("TopRight", canvas, {-10, -10}, {20, 20});
  Rt(corner)->SetAnchorMin({1, 1});
  Rt(corner)->SetAnchorMax({1, 1});
  // Set again after the anchors so that the offset counts from the top-right corner. The centre is
  // then (1270, 710), and half of the 20 px size less gives (1260, 700).
  Rt(corner)->SetAnchoredPosition({-10, -10});

  EXPECT_EQ(Rt(canvas)->ScreenRect(), (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(Rt(corner)->ScreenRect(), (Rect{1260, 700, 20, 20}));

  Screen::SetSize(800, 600);
  (void)Canvas::DrawOrder();  // the renderer and the dispatcher refit canvases as they walk them
  EXPECT_EQ(Rt(canvas)->ScreenRect(), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(Rt(corner)->ScreenRect(), (Rect{780, 580, 20, 20}));
  EXPECT_EQ(Rt(corner)->AnchoredPosition(), (Vector2{-10, -10}));
}

TEST_F(UiLayout, CanvasBuiltFromATemplatePlacesElementsOnceItWakes) {
  // The canvas wakes (and gets its rect) only after its children were laid out.
  Prefab hud("Hud", [](GameObject* parent) {
    GameObject* canvas = GameObject::Create("Hud", parent);
    canvas->AddComponent<Canvas>();
    GameObject* coins = MakeElement("Coins", canvas, {-60, -30}, {100, 40});
    Rt(coins)->SetAnchorMin({1, 1});
    Rt(coins)->SetAnchorMax({1, 1});
    Rt(coins)->SetAnchoredPosition({-60, -30});
    return canvas;
  });
  GameObject* canvas = hud.Instantiate();
  // The anchored centre is (1280 - 60, 720 - 30) = (1220, 690); taking off half of 100 x 40 gives
  // (1170, 670). A rect computed from a canvas that had no size yet would land elsewhere.
  EXPECT_EQ(Rt(canvas->transform()->Find("Coins")->gameObject())->ScreenRect(), (Rect{1170, 670, 100, 40}));
}

TEST_F(UiLayout, WorldCornersFollowPivotSizeAndLossyScale) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeElement("Panel", canvas, {100, 0}, {400, 200});  // centred at (740, 360)
  panel->transform()->SetLocalScale({2, 2, 1});
  GameObject* badge = MakeElement("Badge", panel, {10, 20}, {100, 50});
  Rt(badge)->SetPivot({0, 1});
  Rt(badge)->SetAnchoredPosition({10, 20});

  // The badge's pivot (its top-left corner) sits 10, 20 from the panel's centre, in panel units.
  const auto c = Rt(badge)->GetWorldCorners();
  ExpectNear(c[0], {760, 300});  // bottom-left
  ExpectNear(c[1], {760, 400});  // top-left: the pivot at 740 + 2*10, 360 + 2*20
  ExpectNear(c[2], {960, 400});  // top-right
  ExpectNear(c[3], {960, 300});  // bottom-right
  // The local rect is measured from the pivot and leaves out the scale: 100 x 50 hanging below the
  // top-left corner, while on screen it covers 200 x 100.
  EXPECT_EQ(Rt(badge)->rect(), (Rect{0, -50, 100, 50}));
  EXPECT_TRUE(Rt(badge)->ContainsScreenPoint({800, 350}));
  EXPECT_FALSE(Rt(badge)->ContainsScreenPoint({750, 350}));

  panel->transform()->SetLocalRotation(90);  // corners turn with the transform
  // The pivot's offset from the panel's centre is (20, 40) after scaling. A quarter turn
  // counter-clockwise makes it (-40, 20), so the corner moves to (700, 380).
  ExpectNear(Rt(badge)->GetWorldCorners()[1], {700, 380});
}

TEST_F(UiLayout, StretchedAnchorsSizeTheRectFromTheParent) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeElement("Panel", canvas, {}, {400, 200});
  // With stretched anchors the size is added to the parent's: 400 - 20 = 380 wide and 200 - 20 =
  // 180 high.
  GameObject* fill = MakeElement("Fill", panel, {}, {-20, -20});  // 10 px margins all round
  Rt(fill)->SetAnchorMin({0, 0});
  Rt(fill)->SetAnchorMax({1, 1});

  EXPECT_EQ(Rt(fill)->Width(), 380);
  EXPECT_EQ(Rt(fill)->Height(), 180);
  EXPECT_EQ(Rt(fill)->ScreenRect(), (Rect{450, 270, 380, 180}));

  Rt(panel)->SetWidth(600);
  EXPECT_EQ(Rt(fill)->Width(), 580);
  EXPECT_EQ(Rt(fill)->ScreenRect(), (Rect{350, 270, 580, 180}));
  Rt(fill)->SetWidth(100);  // keeps the anchors, shrinks the size delta
  // The parent is now 600 wide, so a width of 100 needs a delta of 100 - 600 = -500. The height
  // delta is left alone.
  EXPECT_EQ(Rt(fill)->SizeDelta(), (Vector2{-500, -20}));
}

TEST_F(UiLayout, AnchoredPositionAndTransformPositionAgree) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* knob = MakeElement("Knob", canvas, {}, {50, 50});
  Rt(knob)->SetAnchorMin({0, 0});
  Rt(knob)->SetAnchorMax({0, 0});
  Rt(knob)->SetAnchoredPosition({100, 50});
  ExpectNear(knob->transform()->Position(), {100, 50});

  // The canvas centre is at (640, 360), so this is (100, 100) on screen, which is also the offset
  // from the bottom-left anchor.
  knob->transform()->SetLocalPosition({-540, -260, 0});  // local to the canvas centre
  EXPECT_EQ(Rt(knob)->AnchoredPosition(), (Vector2{100, 100}));

  // With the pivot in the middle the rect began at 75; with the pivot in its bottom-left corner it
  // begins at the anchored position, 100.
  Rt(knob)->SetPivot({0, 0});  // keeps the anchored position: the rect moves instead
  EXPECT_EQ(Rt(knob)->AnchoredPosition(), (Vector2{100, 100}));
  EXPECT_EQ(Rt(knob)->ScreenRect(), (Rect{100, 100, 50, 50}));
}

TEST_F(UiLayout, DrawOrderIsCanvasOrderThenDepthFirst) {
  GameObject* top = MakeCanvas("Top", 3);
  GameObject* a = MakeElement("A", top, {}, {10, 10});
  GameObject* a1 = MakeElement("A1", a, {}, {10, 10});
  GameObject* b = MakeElement("B", top, {}, {10, 10});
  GameObject* bottom = MakeCanvas("Bottom", 1);
  GameObject* nested = MakeElement("Nested", bottom, {}, {10, 10});
  auto* nested_canvas = nested->AddComponent<Canvas>();
  // Overriding the sorting takes this canvas out of its parent's place in the order: with 5 it is
  // drawn after Top (3), although its parent Bottom (1) comes first.
  nested_canvas->SetOverrideSorting(true);
  nested_canvas->SetSortOrder(5);
  MakeElement("Hidden", bottom, {}, {10, 10})->SetActive(false);

  std::vector<GameObject*> order;
  for (RectTransform* rt : Canvas::DrawOrder()) order.push_back(rt->gameObject());
  // The inactive Hidden element is left out, and A1 comes before B because a child follows its
  // parent directly.
  EXPECT_THAT(order, testing::ElementsAre(bottom, top, a, a1, b, nested));
  EXPECT_EQ(nested_canvas->SortingCanvas(), nested_canvas);
}

// Holds one range, the value to set and the value that must be read back.
struct SliderCase {
  float min, max, set, expected;
};

TEST_F(UiLayout, SliderKeepsItsValueInTheRange) {
  for (const SliderCase& c : {SliderCase{0, 1, 0.25f, 0.25f}, SliderCase{0, 1, 2, 1}, SliderCase{0, 1, -3, 0},
                              SliderCase{10, 20, 5, 10}, SliderCase{5, 1, 9, 5}, SliderCase{0, 1, NAN, 0}}) {
    auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.expected) << c.min << ".." << c.max << " <- " << c.set;
  }
}

TEST_F(UiLayout, SliderNotifiesChangesAndMovesItsFill) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* bar = MakeElement("Hp", canvas, {}, {200, 20});
  GameObject* fill = MakeElement("Fill", bar, {}, {0, 0});
  Rt(fill)->SetAnchorMin({0, 0});
  Rt(fill)->SetAnchorMax({1, 1});
  auto* slider = bar->AddComponent<Slider>();
  slider->SetFillRect(Rt(fill));
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // Raising the maximum leaves the value at 0, so nothing is reported.
  slider->SetMaxValue(200);
  slider->SetValue(50);
  slider->SetValue(50);      // unchanged: no notice
  slider->SetValue(500);     // clamped to 200
  slider->SetMaxValue(100);  // range shrinks under the value
  slider->SetValueWithoutNotify(25);
  // The three notices come from setting 50, from 500 clamped to 200, and from the shrinking range
  // pulling 200 down to 100. The silent change to 25 adds none but still moves the fill.
  EXPECT_THAT(seen, testing::ElementsAre(50.f, 200.f, 100.f));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
  // 25 of 100 is a quarter, so the fill takes 50 of the bar's 200 px and starts at the bar's left
  // edge, 640 - 100 = 540.
  EXPECT_FLOAT_EQ(Rt(fill)->Width(), 50);
  EXPECT_EQ(Rt(fill)->ScreenRect().x, 540);
}

TEST(UiText, SpriteTagsAreKeptAndListed) {
  Text text("<sprite=0>x{0}");
  EXPECT_EQ(text.GetText(), "<sprite=0>x{0}");
  EXPECT_THAT(text.SpriteIndices(), testing::ElementsAre(0));
  EXPECT_EQ(text.VisibleText(), "x{0}");

  // Quotes around the index are accepted. The tag without an index disappears from the visible
  // text and lists nothing, while the unclosed one at the end stays as ordinary characters.
  text.SetText("a<sprite=12>b<sprite=\"3\"><sprite=>c<sprite=4");
  EXPECT_THAT(text.SpriteIndices(), testing::ElementsAre(12, 3));
  EXPECT_EQ(text.VisibleText(), "abc<sprite=4");

  text.SetRichText(false);  // plain text shows its tags as characters
  EXPECT_TRUE(text.SpriteIndices().empty());
  EXPECT_EQ(text.VisibleText(), text.GetText());
}

TEST_F(UiLayout, UiTweensReachTheirEndsAndStopWithTheirObject) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeElement("Panel", canvas, {}, {100, 100});
  auto* image = panel->AddComponent<Image>();
  auto* label = panel->AddComponent<Text>("hi");
  auto* slider = panel->AddComponent<Slider>();
  // Linear easing makes the halfway point predictable: about 150 after 0.25 s. The bounds of 100
  // and 200 leave room for frame steps.
  tweens::DOAnchorPos(Rt(panel), {0, 300}, 0.5f)->SetEase(Ease::Linear);
  tweens::DOFade(image, 0, 0.5f);
  tweens::DOFade(label, 0.5f, 0.5f);
  tweens::DOValue(slider, 0.8f, 0.5f);

  RunFor(0.25);
  EXPECT_GT(Rt(panel)->AnchoredPosition().y, 100);
  EXPECT_LT(Rt(panel)->AnchoredPosition().y, 200);
  // Runs a little past the 0.5 s duration so that the end values have been written before they are
  // compared.
  RunFor(0.3);
  EXPECT_EQ(Rt(panel)->AnchoredPosition(), (Vector2{0, 300}));
  EXPECT_EQ(image->Alpha(), 0);
  EXPECT_EQ(label->Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.8f);

  // The returned handle outlives the panel, so the test can still ask whether the tween is active
  // after its target has gone.
  auto move = tweens::DOAnchorPos(Rt(panel), {0, 0}, 1);
  GameObject::Destroy(panel);
  Frames(2);
  EXPECT_FALSE(move->IsActive());
}

}  // namespace
