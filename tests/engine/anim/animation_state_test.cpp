#include "engine/anim/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/case_name.h"

namespace engine {
namespace {

// A unit body: a 1 s attack whose hit frame is at 0.4, a walk with a footstep at its start.
std::shared_ptr<SkeletonData> Body() {
  auto data = std::make_shared<SkeletonData>("body");
  data->AddAnimation("attack", 1.0f, {{"attack", 0.4f}});
  data->AddAnimation("walk", 0.5f, {{"step", 0.0f}, {"step2", 0.25f}});
  data->AddAnimation("combo", 1.0f, {{"b", 0.75f}, {"a", 0.25f}, {"end", 1.0f}});
  return data;
}

// Records every state-wide callback as a line: "event:<name>" or "complete:<animation>".
struct Recorder {
  explicit Recorder(AnimationState& state) {
    state.Event += [this](TrackEntry*, const SkeletonData::EventData& e) { lines.push_back("event:" + e.name); };
    state.Complete += [this](TrackEntry* t) { lines.push_back("complete:" + t->AnimationName()); };
  }
  std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

struct TimingCase {
  const char* name;
  const char* animation;
  bool loop;
  std::vector<float> deltas;
  Lines expected;
};

void PrintTo(const TimingCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class AnimationTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(AnimationTiming, FiresEventsAndCompletionsWhereTheTimeCrossesThem) {
  const TimingCase& c = GetParam();
  AnimationState state(Body());
  Recorder rec(state);
  state.SetAnimation(0, c.animation, c.loop);
  for (float d : c.deltas) state.Update(d);
  EXPECT_EQ(rec.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationTiming,
    ::testing::Values(TimingCase{"BeforeHitFrame", "attack", false, {0.25f}, {}},
                      TimingCase{"AtHitFrame", "attack", false, {0.25f, 0.15f}, {"event:attack"}},
                      TimingCase{"JustPastHitFrame", "attack", false, {0.25f, 0.25f}, {"event:attack"}},
                      TimingCase{"OnceCompleteForNonLooping",
                                 "attack",
                                 false,
                                 {0.5f, 0.5f, 0.5f, 3.0f},
                                 {"event:attack", "complete:attack"}},
                      TimingCase{"TwoLoopsInOneLongFrame",
                                 "attack",
                                 true,
                                 {2.0f},
                                 {"event:attack", "complete:attack", "event:attack", "complete:attack"}},
                      TimingCase{"LoopingCompletesEveryPass",
                                 "attack",
                                 true,
                                 {0.5f, 0.5f, 0.5f, 0.5f},
                                 {"event:attack", "complete:attack", "event:attack", "complete:attack"}},
                      TimingCase{"EventAtZeroFiresOnFirstUpdateAndEachNewPass",
                                 "walk",
                                 true,
                                 {0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
                                 {"event:step", "event:step2", "complete:walk", "event:step"}},
                      TimingCase{"EventsInTimeOrderWithOneAtTheEnd",
                                 "combo",
                                 false,
                                 {5.0f},
                                 {"event:a", "event:b", "event:end", "complete:combo"}},
                      TimingCase{"NothingForZeroDelta", "walk", true, {0.0f, 0.0f}, {}}),
    support::CaseName);

TEST(AnimationState, CarriesEventTimeAndRaisesEntryCallbacksBeforeStateCallbacks) {
  AnimationState state(Body());
  Lines order;
  float seen_time = -1;
  state.Event += [&](TrackEntry*, const SkeletonData::EventData&) { order.push_back("state"); };
  auto entry = state.SetAnimation(0, "attack", false);
  entry->Event += [&](TrackEntry* t, const SkeletonData::EventData& e) {
    EXPECT_EQ(t, entry.get());
    seen_time = e.time;
    order.push_back("entry");
  };
  state.Update(0.5f);
  EXPECT_FLOAT_EQ(seen_time, 0.4f);
  EXPECT_EQ(order, (Lines{"entry", "state"}));
}

TEST(AnimationState, ReplacingTheTrackInACallbackStopsTheOldEntryAtOnce) {
  AnimationState state(Body());
  Recorder rec(state);
  auto attack = state.SetAnimation(0, "attack", true);
  std::shared_ptr<TrackEntry> walk;
  attack->Complete += [&](TrackEntry*) {
    state.ClearTracks();
    walk = state.SetAnimation(0, "walk", true);
  };
  state.Update(3.0f);  // would cross three passes; the first completion replaces the entry
  EXPECT_EQ(rec.lines, (Lines{"event:attack", "complete:attack"}));
  EXPECT_FALSE(attack->IsActive());
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->TrackTime(), 0.0f) << "a new entry starts advancing on the next update";
  state.Update(0.125f);
  EXPECT_EQ(rec.lines.back(), "event:step");
}

TEST(AnimationState, RemovedHandlerIsNotCalledAndEndIsRaisedWhenReplaced) {
  AnimationState state(Body());
  struct Listener {
    int completes = 0, ends = 0;
    void OnComplete(TrackEntry*) { ++completes; }
    void OnEnd(TrackEntry*) { ++ends; }
  } listener;
  auto entry = state.SetAnimation(0, "attack", false);
  entry->Complete += TrackEntry::EntryCallback::Handler(&listener, &Listener::OnComplete);
  entry->End += TrackEntry::EntryCallback::Handler(&listener, &Listener::OnEnd);
  entry->Complete -= TrackEntry::EntryCallback::Handler(&listener, &Listener::OnComplete);
  state.Update(2.0f);
  EXPECT_EQ(listener.completes, 0);
  state.SetAnimation(0, "walk", true);
  EXPECT_EQ(listener.ends, 1);
  EXPECT_FALSE(entry->IsActive());
}

TEST(AnimationState, TimeScalesMultiplyAndZeroFreezes) {
  AnimationState state(Body());
  Recorder rec(state);
  auto entry = state.SetAnimation(0, "attack", false);
  state.SetTimeScale(0);
  state.Update(10.0f);
  EXPECT_TRUE(rec.lines.empty());
  EXPECT_EQ(entry->TrackTime(), 0.0f);
  state.SetTimeScale(2);
  entry->SetTimeScale(0.5f);
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(entry->TrackTime(), 0.25f);
  entry->SetTimeScale(2);
  state.Update(0.125f);  // 0.25 + 0.5
  EXPECT_FLOAT_EQ(entry->TrackTime(), 0.75f);
  EXPECT_EQ(rec.lines, (Lines{"event:attack"}));
}

TEST(AnimationState, UnknownAnimationIsLoggedAndCompletesAtOnce) {
  LogCapture cap;
  AnimationState state(Body());
  Recorder rec(state);
  auto entry = state.SetAnimation(0, "dance", false);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(cap.ContainsError("no animation named dance"));
  state.Update(0.1f);
  state.Update(0.1f);
  EXPECT_EQ(rec.lines, (Lines{"complete:dance"}));
}

TEST(AnimationState, TracksAreIndependentAndApplyWritesThePose) {
  AnimationState state(Body());
  state.SetAnimation(0, "attack", true);
  state.SetAnimation(2, "walk", true);
  state.Update(0.75f);
  Skeleton skeleton(std::make_shared<SkeletonData>());
  state.Apply(skeleton);
  ASSERT_EQ(skeleton.Pose().size(), 3u);
  EXPECT_EQ(skeleton.Pose()[0].animation, "attack");
  EXPECT_FLOAT_EQ(skeleton.Pose()[0].time, 0.75f);
  EXPECT_TRUE(skeleton.Pose()[1].animation.empty());
  EXPECT_FLOAT_EQ(skeleton.Pose()[2].time, 0.25f);
  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_NE(state.GetCurrent(2), nullptr);
  // Applied again, the pose forgets what the cleared tracks played.
  state.Apply(skeleton);
  ASSERT_EQ(skeleton.Pose().size(), 3u);
  EXPECT_TRUE(skeleton.Pose()[0].animation.empty());
  EXPECT_FLOAT_EQ(skeleton.Pose()[0].time, 0);
  EXPECT_EQ(skeleton.Pose()[2].animation, "walk");
  state.ClearTrack(2);
  state.Apply(skeleton);
  EXPECT_TRUE(skeleton.Pose().empty());
}

TEST(AnimationState, ClearingEveryTrackEndsTheirEntriesAndLaterTracksStartEmpty) {
  AnimationState state(Body());
  auto first = state.SetAnimation(0, "attack", true);
  auto third = state.SetAnimation(3, "walk", true);
  state.ClearTracks();
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(third->IsActive());
  EXPECT_EQ(state.GetCurrent(3), nullptr);
  auto second = state.SetAnimation(1, "walk", false);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(1), second);
  EXPECT_EQ(state.GetCurrent(3), nullptr);
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(second->TrackTime(), 0.25f);
}

}  // namespace
}  // namespace engine
