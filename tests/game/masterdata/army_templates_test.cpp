/*
 * Checks that each unit row yields a working portrait and that the units' skeletons animate as the
 * fight needs. Registering the templates makes the prefabs named in the table loadable;
 * CreateArmyUI then turns a unit id into an ArmyUI with its skin and idle animation, and ArmyItem
 * places such a portrait in a popup. The attack animation is stepped by hand to find the moment
 * its event fires.
 */
#include "game/masterdata/army_templates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "game/mainmenu/army_item.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/unit_skeletons.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

class ArmyTemplates : public support::UiTest {
 protected:
  // Registered before each test body, since portraits are created from these templates.
  ArmyTemplates() { RegisterArmyTemplates(); }
  const ArmyData& table() { return *ArmyData::Instance(); }
};

TEST_F(ArmyTemplates, EveryUnitHasAPortraitStandingIdleInThePlayersSkin) {
  // The constructor has already registered them, so this is a repeat, and it must still report one
  // template per table row.
  ASSERT_EQ(RegisterArmyTemplates(), static_cast<int>(table().armyModels.size()));
  for (const ArmyModel& model : table().armyModels) {
    SCOPED_TRACE(model.armyUI);
    ASSERT_NE(engine::Resources::LoadPrefab(model.armyUI), nullptr);
    ArmyUI* ui = table().CreateArmyUI(model.id);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->id, model.id);
    EXPECT_EQ(ui->InFor(), table().GetInfoByID(model.id));
    EXPECT_EQ(ui->armyModel.skinName, model.skinName);
    engine::SkeletonGraphic* graphic = ui->skeletonGraphic.get();
    ASSERT_NE(graphic, nullptr);
    // The graphic sits on the portrait's own object, not on a child.
    EXPECT_EQ(graphic->gameObject(), ui->gameObject());
    EXPECT_NE(ui->GetComponent<engine::SkeletonRenderer>(), nullptr);
    const auto track = graphic->state()->GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->AnimationName(), model.animIdle);
    EXPECT_TRUE(track->Loop());
    EXPECT_EQ(graphic->skeleton()->SkinName(), model.skinName);
    // Attachment names carry the skin as a prefix: the skin "slinger" must give "slinger/body",
    // which shows that the skin was really applied.
    EXPECT_EQ(graphic->skeleton()->GetAttachment("body"), model.skinName + "/body");
  }
}

TEST_F(ArmyTemplates, APortraitForAUnitWithoutARowMakesNoObject) {
  // Counting the world's objects reveals one that was created before the lookup failed and then
  // left behind.
  const std::size_t before = engine::World::Get().Objects().size();
  EXPECT_EQ(table().CreateArmyUI(12345), nullptr);
  EXPECT_EQ(engine::World::Get().Objects().size(), before);
}

TEST_F(ArmyTemplates, PortraitsKeepAnimatingIdle) {
  ArmyUI* ui = table().CreateArmyUI(1);
  ASSERT_NE(ui, nullptr);
  // Two and a half idle lengths end in the middle of the third pass, so rounding in the frame
  // times cannot change the count of 2.
  RunFor(UnitSkeletons::kIdleDuration * 2.5);
  const auto track = ui->skeletonGraphic->state()->GetCurrent(0);
  EXPECT_EQ(track->AnimationName(), "idle");
  EXPECT_EQ(track->CompletedLoops(), 2);
}

TEST(UnitSkeletons, TheAttackFiresItsEventAtTheHitFrameOncePerSwing) {
  const ArmyModel& model = ArmyData::Instance()->armyModels.front();
  auto data = UnitSkeletons::For(model);
  // Compares the returned handles, so a second call must give the same data and not an equal copy.
  EXPECT_EQ(UnitSkeletons::For(model), data);  // shared by every figure of the kind
  for (const std::string& name : {model.animIdle, model.animRun, model.animAttack}) {
    EXPECT_NE(data->FindAnimation(name), nullptr) << name;
  }
  ASSERT_NE(data->FindSkin(model.skinEnemyName), nullptr);

  engine::AnimationState state(data);
  std::vector<float> hits;
  // Started without looping, so the event can fire once at most and the entry can complete.
  auto entry = state.SetAnimation(0, model.animAttack, false);
  // The handler notes the entry's own animation time for each "attack" event; other event names
  // are ignored.
  state.Event.Add({&hits, "hit", [&hits, &entry](engine::TrackEntry*, const engine::SkeletonData::EventData& e) {
                     if (e.name == "attack") hits.push_back(entry->AnimationTime());
                   }});
  // Stops 0.01 short of the hit frame; the next step of 0.02 crosses it and ends 0.01 beyond.
  state.Update(UnitSkeletons::kAttackHitFrame - 0.01f);
  EXPECT_TRUE(hits.empty());
  state.Update(0.02f);
  ASSERT_EQ(hits.size(), 1u);
  state.Update(UnitSkeletons::kAttackDuration);  // the swing ends; no second hit
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_TRUE(entry->IsComplete());
  // Every unit's swing ends before its next attack is due.
  for (const ArmyInfo& info : ArmyData::Instance()->ArmyInfos())
    EXPECT_LT(UnitSkeletons::kAttackDuration, info.durationSkill);
}

TEST_F(ArmyTemplates, ArmyItemReplacesWhatItShowedWithTheUnitsPortraitAtItsCentre) {
  auto* canvas = MakeCanvas("Popup");
  auto* center = MakeElement("Center", canvas, {0, 0}, {200, 200});
  auto* item = canvas->AddComponent<ArmyItem>();
  item->center = center;
  // A weak reference turns false once its object is gone, which a plain pointer could not show.
  const engine::WeakRef<engine::GameObject> old = engine::GameObject::Create("Old", center);

  item->SetUp(2);
  Frames(1);  // destruction takes effect at the end of the frame

  EXPECT_FALSE(old);
  // Exactly one child means that the old content has left and a single portrait has taken its
  // place.
  ASSERT_EQ(center->transform()->ChildCount(), 1);
  auto* portrait = center->transform()->GetChild(0)->gameObject()->GetComponent<ArmyUI>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->id, 2);
  const engine::Vector3 at = portrait->transform()->LocalPosition();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.z, 0);
}

}  // namespace
}  // namespace game
