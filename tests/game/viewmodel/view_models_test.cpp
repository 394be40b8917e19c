/*
 * Exercises the observable model list and the view models built on it. AddModel and RemoveModel
 * pass a notice to the bound handlers, while Clear and filling from an array stay silent. Unit is
 * a minimal model with one stored number, and Listener records notices as pairs of model and
 * status, so tests compare both content and order. The later tests cover the variants that hold a
 * single model, whose JSON form or creation on demand differs from the plain list.
 */
#include "game/viewmodel/view_models_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "game/model/model.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"
#include "game/viewmodel/shared_view_model.h"

namespace game {
namespace {

// A model that persists one number.
struct Unit : Model {
  int hp = 0;
  // A record without "hp" gives 0 instead of failing.
  void ToOject(const engine::Json& data) override { hp = data.value("hp", 0); }
  [[nodiscard]] engine::Json FromObject() const override { return {{"hp", hp}}; }
};

using UnitPtr = std::shared_ptr<Unit>;
using Notice = std::pair<UnitPtr, BindingStatus>;

// Records every notice of a view model.
struct Listener {
  std::vector<Notice> seen;
  void OnBind(UnitPtr unit, BindingStatus status) { seen.emplace_back(std::move(unit), status); }
  // The action refers to this listener by address, so the listener must stay in place while bound.
  // Two calls give equal actions, which lets Unbind find a handler through a freshly made one.
  [[nodiscard]] ViewModelsBase<Unit>::Action Handler() { return {this, &Listener::OnBind}; }
};

class ViewModelsTest : public ::testing::Test {
 protected:
  // The body runs after both members are built, so the listener can be bound here although it is
  // declared after the view model.
  ViewModelsTest() { vm.OnBind(listener.Handler()); }
  ViewModelsBase<Unit> vm;
  Listener listener;
};

TEST_F(ViewModelsTest, AddModelAppendsAndAnnouncesEvenADuplicate) {
  auto unit = std::make_shared<Unit>();
  vm.AddModel(unit);
  vm.AddModel(unit);
  EXPECT_EQ(vm.GetModels(), (std::vector<UnitPtr>{unit, unit}));
  EXPECT_EQ(listener.seen, (std::vector<Notice>{{unit, BindingStatus::Add}, {unit, BindingStatus::Add}}));
}

TEST_F(ViewModelsTest, RemoveModelTwiceSendsOneNoticeAndMarksTheModel) {
  auto a = std::make_shared<Unit>();
  auto b = std::make_shared<Unit>();
  vm.AddModel(a);
  vm.AddModel(b);
  listener.seen.clear();
  // The second call is silent because the model is already marked as destroyed. Absence from the
  // list is not the reason, since a model that was never in the list is still announced.
  vm.RemoveModel(a);
  vm.RemoveModel(a);
  EXPECT_TRUE(a->IsDestroy());
  EXPECT_FALSE(b->IsDestroy());
  EXPECT_EQ(vm.GetModels(), std::vector<UnitPtr>{b});
  EXPECT_EQ(listener.seen, (std::vector<Notice>{{a, BindingStatus::Remove}}));
}

TEST_F(ViewModelsTest, RemoveModelOfAModelNotInTheListStillMarksAndAnnounces) {
  auto stranger = std::make_shared<Unit>();
  vm.RemoveModel(stranger);
  // A null model is ignored: it adds no notice to the one for the stranger.
  vm.RemoveModel(nullptr);
  EXPECT_TRUE(stranger->IsDestroy());
  EXPECT_EQ(listener.seen, (std::vector<Notice>{{stranger, BindingStatus::Remove}}));
}

TEST_F(ViewModelsTest, RemovingTheFrontModelUntilEmptyAnnouncesEach) {
  std::vector<UnitPtr> units{std::make_shared<Unit>(), std::make_shared<Unit>(), std::make_shared<Unit>()};
  for (auto& u : units) vm.AddModel(u);
  // Drops the three Add notices, so index i below matches the i-th removal. The argument of
  // RemoveModel can refer to the very element being erased, and the notice must still name the
  // right model.
  listener.seen.clear();
  while (!vm.GetModels().empty()) vm.RemoveModel(vm.GetModels().front());  // an element of the list itself
  ASSERT_EQ(listener.seen.size(), 3u);
  for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(listener.seen[i].first, units[i]);
}

TEST_F(ViewModelsTest, ClearSendsNoNoticeAndLeavesModelsUnmarked) {
  auto unit = std::make_shared<Unit>();
  vm.AddModel(unit);
  listener.seen.clear();
  vm.Clear();
  EXPECT_TRUE(vm.GetModels().empty());
  EXPECT_TRUE(listener.seen.empty());
  EXPECT_FALSE(unit->IsDestroy());
}

TEST_F(ViewModelsTest, BindingDoesNotReplayAndUnbindTakesAFreshHandler) {
  vm.AddModel(std::make_shared<Unit>());
  Listener late;
  vm.OnBind(late.Handler());
  // A handler bound late hears nothing about the model that is already in the list.
  EXPECT_TRUE(late.seen.empty());
  vm.Unbind(late.Handler());
  vm.Unbind(listener.Handler());
  vm.AddModel(std::make_shared<Unit>());
  EXPECT_TRUE(late.seen.empty());
  // The one notice is from the first addition, before the unbinding; the second addition reached
  // nobody.
  EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(ViewModelsTest, ListenerRemovingAModelDuringANoticeIsSafe) {
  auto first = std::make_shared<Unit>();
  auto second = std::make_shared<Unit>();
  vm.AddModel(first);
  vm.AddModel(second);
  // On the first death the listener kills the other one too (nested notice).
  vm.OnBind(ViewModelsBase<Unit>::Action(this, "chain", [&](UnitPtr unit, BindingStatus status) {
    // The nested removal sends its own notice to this handler too. The test for the first model
    // ends the chain there, because the second one does not match.
    if (status == BindingStatus::Remove && unit == first) vm.RemoveModel(second);
  }));
  listener.seen.clear();
  vm.RemoveModel(first);
  EXPECT_TRUE(vm.GetModels().empty());
  // The recording listener was bound before the chain handler, so it notes the first model before
  // the nested removal begins.
  EXPECT_EQ(listener.seen, (std::vector<Notice>{{first, BindingStatus::Remove}, {second, BindingStatus::Remove}}));
}

TEST_F(ViewModelsTest, ToOjectFillsFromAnArrayWithoutNoticesAndFromObjectWritesIt) {
  // Filling from an array replaces no notice with another: the two models appear in the list and
  // the listener hears nothing.
  vm.ToOject(engine::Json::parse(R"([{"hp": 5}, {"hp": 9}])"));
  ASSERT_EQ(vm.GetModels().size(), 2u);
  EXPECT_EQ(vm.GetModels()[1]->hp, 9);
  EXPECT_TRUE(listener.seen.empty());
  EXPECT_EQ(vm.FromObject(), engine::Json::parse(R"([{"hp": 5}, {"hp": 9}])"));
}

TEST_F(ViewModelsTest, ToOjectIgnoresAnythingButAnArray) {
  engine::LogCapture cap;
  // An object instead of an array leaves the list empty and is reported in the log only.
  vm.ToOject(engine::Json::parse(R"({"hp": 5})"));
  EXPECT_TRUE(vm.GetModels().empty());
  EXPECT_TRUE(cap.Contains("expected a JSON array"));
}

TEST(MeatVM, MeatOnAnEmptyListCreatesAndAnnouncesExactlyOneModel) {
  MeatVMOf<Unit> meatVM;
  Listener listener;
  meatVM.OnBind(listener.Handler());
  auto meat = meatVM.Meat();
  ASSERT_NE(meat, nullptr);
  // The first call created the model and sent its Add notice; this one returns the same model and
  // sends none.
  EXPECT_EQ(meatVM.Meat(), meat);
  EXPECT_EQ(meatVM.GetModels().size(), 1u);
  EXPECT_EQ(listener.seen, (std::vector<Notice>{{meat, BindingStatus::Add}}));
}

TEST(MeatVM, MeatAfterClearMakesANewOne) {
  MeatVMOf<Unit> meatVM;
  // Holding the old model keeps its memory in use, so the new one cannot get the same address and
  // make the comparison below fail by chance.
  auto old = meatVM.Meat();
  meatVM.Clear();
  EXPECT_NE(meatVM.Meat(), old);
  EXPECT_EQ(&MeatVMOf<Unit>::Instance(), &MeatVMOf<Unit>::Instance());
}

// The shared instance comes with one player already in it, unlike a locally built one, which
// starts empty. It is stored as a plain object, not as an array with one element.
TEST(PlayerVM, InstanceHoldsOnePlayerAndPersistsAsThatPlayersObject) {
  auto& playerVM = PlayerVMOf<Unit>::Instance();
  EXPECT_EQ(&PlayerVMOf<Unit>::Instance(), &playerVM);
  ASSERT_EQ(playerVM.GetModels().size(), 1u);
  EXPECT_EQ(playerVM.Player(), playerVM.GetModels().front());
  playerVM.Player()->hp = 3;
  EXPECT_EQ(playerVM.FromObject(), engine::Json::parse(R"({"hp": 3})"));
}

TEST(PlayerVM, ToOjectAddsOneFilledPlayerWithANotice) {
  PlayerVMOf<Unit> playerVM;
  Listener listener;
  playerVM.OnBind(listener.Handler());
  EXPECT_EQ(playerVM.Player(), nullptr);
  // Without a player there is nothing to store, so the result is JSON null and not an empty
  // object. ToOject then adds a player that is already filled, and unlike the array form it sends
  // a notice.
  EXPECT_TRUE(playerVM.FromObject().is_null());
  playerVM.ToOject(engine::Json::parse(R"({"hp": 40})"));
  ASSERT_NE(playerVM.Player(), nullptr);
  EXPECT_EQ(playerVM.Player()->hp, 40);
  EXPECT_EQ(listener.seen, (std::vector<Notice>{{playerVM.Player(), BindingStatus::Add}}));
}

TEST(SharedViewModel, InstanceIsOnePerModelKind) {
  auto& units = SharedViewModel<Unit>::Instance();
  EXPECT_EQ(&SharedViewModel<Unit>::Instance(), &units);
}

}  // namespace
}  // namespace game
