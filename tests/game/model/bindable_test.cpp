/*
 * Checks the contract shared by Bindable and BindableAntiCheat: a changed value goes to the bound
 * text widgets first and then to the callbacks in binding order, while writing the held value does
 * nothing. The typed suite runs these rules on both kinds; the other tests cover destroyed
 * widgets, unbinding, text forms and callbacks that throw or write again. Destroyed widgets
 * disappear only once a frame has run, so the order of destroying, stepping and writing matters.
 * The last test searches the raw bytes of the objects.
 */
#include "game/model/bindable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/model/bindable_anti_cheat.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Records every value a bindable hands to its callbacks.
template <class T>
struct Recorder {
  std::vector<T> seen;
  void OnChanged(T value) { seen.push_back(value); }
  // Handlers built by separate calls count as equal, since owner and method are the same; the
  // unbinding test relies on this.
  [[nodiscard]] engine::Delegate<void(T)> Handler() { return {this, &Recorder::OnChanged}; }
};

// Rests on the engine fixture because the tests create game objects and step frames.
class BindableTest : public support::EngineTest {
 protected:
  // A text widget on an object of its own; rich ones may sit on a canvas.
  engine::Text* MakeText(bool rich = false, bool onCanvas = false) {
    // Stays null without a canvas, and the text object is then created without a parent.
    engine::GameObject* parent = nullptr;
    if (onCanvas) {
      parent = engine::GameObject::Create("Canvas");
      parent->AddComponent<engine::Canvas>();
    }
    auto* text = engine::GameObject::Create("Text", parent)->AddComponent<engine::Text>();
    text->SetRichText(rich);
    return text;
  }
};

// The plain and the tamper-resistant kind keep the same contract.
template <class B>
class BindableContractTest : public BindableTest {};
using BindableKinds = ::testing::Types<Bindable<int>, BindableAntiCheat<int>>;
// Every test of the suite is compiled once for each kind, with TypeParam as the bindable type.
// Fixture members need this-> there, because the base class depends on the template argument.
TYPED_TEST_SUITE(BindableContractTest, BindableKinds);

TYPED_TEST(BindableContractTest, ChangeUpdatesWidgetsThenCallsCallbacksInBindingOrder) {
  TypeParam value(3);
  Recorder<int> first, second;
  std::vector<std::string> textsSeenByCallback;
  engine::Text* plain = this->MakeText();
  engine::Text* world = this->MakeText(true);
  engine::Text* ui = this->MakeText(true, true);
  for (engine::Text* t : {plain, world, ui}) value.OnBind(t);
  value.OnBind(first.Handler());
  // Reads the widgets from inside a callback: finding "12" in all three shows that they were
  // updated before the callbacks ran.
  value.OnBind(engine::Delegate<void(int)>(&textsSeenByCallback, "texts", [&](int) {
    textsSeenByCallback = {plain->GetText(), world->GetText(), ui->GetText()};
  }));
  value.OnBind(second.Handler());

  value = 12;
  EXPECT_EQ(value.Value(), 12);
  EXPECT_EQ(first.seen, std::vector<int>{12});
  EXPECT_EQ(second.seen, std::vector<int>{12});
  EXPECT_EQ(textsSeenByCallback, (std::vector<std::string>{"12", "12", "12"}));
}

TYPED_TEST(BindableContractTest, WritingTheHeldValueNotifiesNobodyAndTouchesNoWidget) {
  TypeParam value(5);
  Recorder<int> recorder;
  engine::Text* text = this->MakeText();
  value.OnBind(text);
  value.OnBind(recorder.Handler());
  // Changed behind the bindable's back. Any refresh of the widget would bring back "5", so the
  // surviving text shows that there was none.
  text->SetText("edited");
  value.SetValue(5);
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(text->GetText(), "edited");
}

TYPED_TEST(BindableContractTest, BindingACallbackDoesNotCallItButBindingAWidgetSetsItsTextAtOnce) {
  TypeParam value(-7);
  Recorder<int> recorder;
  value.OnBind(recorder.Handler());
  EXPECT_TRUE(recorder.seen.empty());
  engine::Text* text = this->MakeText();
  value.OnBind(text);
  EXPECT_EQ(text->GetText(), "-7");
  EXPECT_EQ(value.ToString(), "-7");
}

TYPED_TEST(BindableContractTest, AssigningABindableCopiesTheValueAndKeepsTheBindings) {
  TypeParam value(1);
  Recorder<int> recorder;
  value.OnBind(recorder.Handler());
  // The right side is the plain kind even when value is the anti-cheat one, so the mixed
  // assignment has to work. Only the value is taken over, and the recorder stays bound.
  value = Bindable<int>(4);  // as a model's property setter does
  value = TypeParam(9);
  EXPECT_EQ(recorder.seen, (std::vector<int>{4, 9}));
  EXPECT_EQ(static_cast<int>(value), 9);
}

TEST_F(BindableTest, DestroyedWidgetIsSkippedAndDroppedAtTheNextChangeWhileCallbacksStillRun) {
  Bindable<int> value(1);
  Recorder<int> recorder;
  engine::Text* kept = MakeText();
  engine::Text* gone = MakeText(true);
  engine::Text* alsoGone = MakeText(true, true);
  for (engine::Text* t : {kept, gone, alsoGone}) value.OnBind(t);
  value.OnBind(recorder.Handler());

  // One widget goes down with its object and the other is destroyed on its own; both ways have to
  // be noticed.
  engine::GameObject::Destroy(gone->gameObject());
  engine::GameObject::Destroy(alsoGone);  // the widget alone
  value = 2;                              // destruction waits for the end of the frame: all three are still shown
  EXPECT_EQ(value.TextCount(), 3u);
  // Ends the frame and so carries out the destruction. The bindable does not react to that by
  // itself and still counts three widgets.
  Frames(1);
  EXPECT_EQ(value.TextCount(), 3u);  // dropped only at a change
  value = 3;
  EXPECT_EQ(kept->GetText(), "3");
  EXPECT_EQ(value.TextCount(), 1u);
  EXPECT_EQ(recorder.seen, (std::vector<int>{2, 3}));
}

TEST_F(BindableTest, UnbindRemovesTheFirstWidgetAndTheLastEqualCallback) {
  Bindable<int> value(0);
  Recorder<int> recorder;
  engine::Text* text = MakeText();
  value.OnBind(text);
  value.OnBind(text);
  value.UnBind(text);
  EXPECT_EQ(value.TextCount(), 1u);
  value.UnBind(text);
  value = 1;
  // Still the text set at binding: no widget was left when 1 was written.
  EXPECT_EQ(text->GetText(), "0");

  value.OnBind(recorder.Handler());
  value.OnBind(recorder.Handler());
  value.UnBind(recorder.Handler());  // a freshly built handler of the same owner and operation
  value = 2;
  EXPECT_EQ(recorder.seen, std::vector<int>{2});
}

TEST_F(BindableTest, TextFormOfCommonTypes) {
  EXPECT_EQ(Bindable<int>(0).ToString(), "0");
  EXPECT_EQ(Bindable<int>(-1250).ToString(), "-1250");
  // Booleans are written with a capital letter, and floats in short form: 0.1f gives "0.1" without
  // the digits of its inexact binary value.
  EXPECT_EQ(Bindable<bool>(true).ToString(), "True");
  EXPECT_EQ(Bindable<bool>(false).ToString(), "False");
  EXPECT_EQ(Bindable<float>(0.5f).ToString(), "0.5");
  EXPECT_EQ(Bindable<float>(0.1f).ToString(), "0.1");
  EXPECT_EQ(Bindable<std::string>("meat").ToString(), "meat");
  EXPECT_EQ(BindableAntiCheat<int>(2147483647).ToString(), "2147483647");
}

TEST_F(BindableTest, FailingCallbackStopsTheNotificationAndReachesTheWriter) {
  Bindable<int> value(0);
  Recorder<int> before, after;
  value.OnBind(before.Handler());
  value.OnBind(engine::Delegate<void(int)>(this, "boom", [](int) { throw std::runtime_error("boom"); }));
  value.OnBind(after.Handler());
  // The value is stored before the callbacks run and is not rolled back. After the exception it is
  // 3, although the callback bound last never heard of it.
  EXPECT_THROW(value = 3, std::runtime_error);
  EXPECT_EQ(value.Value(), 3);
  EXPECT_EQ(before.seen, std::vector<int>{3});
  EXPECT_TRUE(after.seen.empty());
}

TEST_F(BindableTest, CallbackMayChangeTheValueAgain) {
  Bindable<int> value(0);
  std::vector<int> seen;
  // Clamps to 10: the nested change is heard before the outer notification goes on.
  value.OnBind(engine::Delegate<void(int)>(this, "clamp", [&](int v) {
    seen.push_back(v);
    // The nested write calls this callback again with 10, which is not above 10, so the recursion
    // ends after one step.
    if (v > 10) value = 10;
  }));
  value = 25;
  EXPECT_EQ(value.Value(), 10);
  EXPECT_EQ(seen, (std::vector<int>{25, 10}));
}

// Finds the 4 bytes of `needle` anywhere in the object's memory.
template <class O>
bool MemoryHolds(const O& object, std::int32_t needle) {
  unsigned char bytes[sizeof(O)];
  std::memcpy(bytes, static_cast<const void*>(&object), sizeof(O));
  // Moves on by single bytes, as the value may sit at any offset. The bound keeps the last
  // four-byte comparison inside the buffer.
  for (std::size_t i = 0; i + sizeof(needle) <= sizeof(O); ++i)
    if (std::memcmp(bytes + i, &needle, sizeof(needle)) == 0) return true;
  return false;
}

TEST_F(BindableTest, AntiCheatValueNeverSitsInMemoryInPlainForm) {
  // Four different non-zero bytes, unlikely to turn up by chance among the other contents of the
  // object.
  constexpr std::int32_t kCoins = 0x5EC2E7A1;
  Bindable<int> plain(kCoins);
  EXPECT_TRUE(MemoryHolds(plain, kCoins));  // the scan finds a plain value

  BindableAntiCheat<int> guarded(kCoins);
  EXPECT_FALSE(MemoryHolds(guarded, kCoins));
  unsigned char before[sizeof(guarded)];
  std::memcpy(before, static_cast<const void*>(&guarded), sizeof(guarded));
  // Writing the held value counts as no change, so another value goes in between to make the next
  // line a real write.
  guarded = 1;
  guarded = kCoins;  // the same value again shows other bytes: a new key
  EXPECT_FALSE(MemoryHolds(guarded, kCoins));
  EXPECT_NE(std::memcmp(before, static_cast<const void*>(&guarded), sizeof(guarded)), 0);
  EXPECT_EQ(guarded.Value(), kCoins);
}

}  // namespace
}  // namespace game
