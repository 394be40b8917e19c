/*
 * Checks how the attachments a skeleton shows follow from its skin and setup pose, and how its
 * data is read from JSON. The skeleton tests all start from the same small figure and drive it
 * through skin changes, clears and resets, reading the slots after each step. The data tests parse
 * JSON text and look at the result directly. Bad input is expected to end in a logged error, which
 * LogCapture picks up, and not in an exception.
 */
#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// A figure with a head and a weapon in two looks; the effect slot is empty in the setup pose.
std::shared_ptr<SkeletonData> Figure() {
  auto data = std::make_shared<SkeletonData>("soldier");
  data->AddSlot("head", "head").AddSlot("weapon", "sword").AddSlot("effect");
  data->AddSkin("player", {{"head", "head_blue"}, {"weapon", "sword_blue"}});
  // No weapon entry here, so under this skin the weapon slot has to fall back to its setup
  // attachment, "sword".
  data->AddSkin("enemy", {{"head", "head_red"}});
  return data;
}

TEST(Skeleton, SetupPoseShowsTheSkinsAttachmentsFallingBackToTheSetupOnes) {
  Skeleton skeleton(Figure());
  EXPECT_EQ(skeleton.GetAttachment("head"), "head");
  ASSERT_TRUE(skeleton.SetSkin("player"));
  EXPECT_EQ(skeleton.GetAttachment("head"), "head_blue") << "shown slots take the new skin at once";
  EXPECT_EQ(skeleton.GetAttachment("effect"), "");

  // Re-dressing for the other side: clear, set the skin, back to the setup pose.
  skeleton.ClearAttachments();
  // The clear left the slots empty, so the skin has no shown attachment to swap; the new looks
  // appear only with the setup pose below.
  ASSERT_TRUE(skeleton.SetSkin("enemy"));
  EXPECT_EQ(skeleton.GetAttachment("head"), "") << "empty slots stay empty until set up";
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.GetAttachment("head"), "head_red");
  EXPECT_EQ(skeleton.GetAttachment("weapon"), "sword") << "the enemy skin does not dress the weapon";
  EXPECT_EQ(skeleton.GetAttachment("effect"), "");
  EXPECT_EQ(skeleton.SkinName(), "enemy");
}

TEST(Skeleton, UnknownSkinIsLoggedAndChangesNothing) {
  LogCapture cap;
  Skeleton skeleton(Figure());
  skeleton.SetSkin("player");
  // A known skin is set first, so that a refused name can be seen to leave both the skin's name
  // and the shown attachment alone.
  EXPECT_FALSE(skeleton.SetSkin("ghost"));
  EXPECT_TRUE(cap.ContainsError("no skin named ghost"));
  EXPECT_EQ(skeleton.SkinName(), "player");
  EXPECT_EQ(skeleton.GetAttachment("head"), "head_blue");
}

TEST(Skeleton, SetToSetupPoseForgetsTheAnimationPose) {
  Skeleton skeleton(Figure());
  // Dirties both kinds of state, the track pose and a slot, since the reset has to undo the two
  // together.
  skeleton.SetTrackPose(0, {"run", 0.3f});
  skeleton.SetAttachment("effect", "spark");
  skeleton.SetToSetupPose();
  EXPECT_TRUE(skeleton.Pose().empty());
  EXPECT_EQ(skeleton.GetAttachment("effect"), "");
}

TEST(SkeletonData, ReadsSlotsSkinsAndAnimationsFromJson) {
  // The bow has no attachment and "idle" has no events: both may be left out and read as empty.
  const Json json = Json::parse(R"({
    "name": "archer",
    "slots": [{"name": "body", "attachment": "body"}, {"name": "bow"}],
    "skins": {"enemy": {"body": "body_red"}},
    "animations": {"attack": {"duration": 0.8, "events": [{"name": "attack", "time": 0.5}]},
                   "idle": {"duration": 1.2}}
  })");
  auto data = SkeletonData::FromJson(json);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Name(), "archer");
  ASSERT_EQ(data->Slots().size(), 2u);
  EXPECT_EQ(data->Slots()[1].setupAttachment, "");
  ASSERT_NE(data->FindSkin("enemy"), nullptr);
  EXPECT_EQ(data->FindSkin("enemy")->at("body"), "body_red");
  const auto* attack = data->FindAnimation("attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->duration, 0.8f);
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_FLOAT_EQ(attack->events[0].time, 0.5f);
  EXPECT_TRUE(data->FindAnimation("idle")->events.empty());
}

TEST(SkeletonData, MalformedJsonIsLoggedNotThrown) {
  LogCapture cap;
  // The wrong top-level type gives no data at all, while one bad slot inside an object still gives
  // usable data plus an error.
  EXPECT_EQ(SkeletonData::FromJson(Json::array()), nullptr);
  auto data = SkeletonData::FromJson(Json::parse(R"({"slots": [{"name": 3}]})"));
  ASSERT_TRUE(data);
  EXPECT_TRUE(cap.ContainsError("malformed data"));
}

}  // namespace
}  // namespace engine
