/*
 * Checks the object pool: copies of a template are made on demand or in advance, handed out,
 * returned, and made available again after a delay of two real seconds. Each template has its own
 * queue of idle copies, while the copies sit as children under the pool's object. Most tests move
 * the clock to just before and just after a due time, then compare the idle count or the identity
 * of the next copy. The later ones destroy copies, queues or the pool itself while a return is
 * still pending.
 */
#include "game/common/pool_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Carries no data; it gives the typed Spawn a component to look for.
struct Effect : engine::Component {};

// A template whose copies carry an `Effect`; `active` is the state copies are built in.
engine::Prefab MakePrefab(const char* name, bool active = true) {
  // The lambda keeps the name as a bare pointer, so the text must outlive the prefab; the string
  // literals used here do.
  return engine::Prefab(name, [name, active](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<Effect>();
    go->SetActive(active);
    return go;
  });
}

class PoolManagerTest : public support::EngineTest {
 protected:
  PoolManager* MakePool(std::vector<Pool> pools = {}) {
    auto* go = engine::GameObject::Create("PoolManager");
    return go->AddComponent<PoolManager>(std::move(pools));
  }
  bool IsChildOfPool(engine::GameObject* copy, PoolManager* pool) { return copy->Parent() == pool->gameObject(); }

  // The pool is given the addresses of these members, and the same address must be used to spawn
  // and to return a copy.
  engine::Prefab effect = MakePrefab("Effect");
  engine::Prefab hidden = MakePrefab("Hidden", false);
};

TEST_F(PoolManagerTest, PrewarmsEachPoolInOrderInTheTemplatesOwnState) {
  PoolManager* pool = MakePool({{&effect, 3}, {&hidden, 2}});
  EXPECT_EQ(PoolManager::Instance(), pool);
  EXPECT_EQ(pool->IdleCount(&effect), 3u);
  EXPECT_EQ(pool->IdleCount(&hidden), 2u);
  // 3 + 2 copies are made in list order, so child 0 comes from the active template and child 4
  // from the inactive one.
  ASSERT_EQ(pool->transform()->ChildCount(), 5);
  EXPECT_TRUE(pool->transform()->GetChild(0)->gameObject()->ActiveSelf());
  EXPECT_FALSE(pool->transform()->GetChild(4)->gameObject()->ActiveSelf());
}

TEST_F(PoolManagerTest, SpawnOfAnUnseenTemplateMakesOneActiveCopy) {
  PoolManager* pool = MakePool();
  // The template builds inactive copies, so an active result shows that Spawn switched it on.
  engine::GameObject* copy = pool->Spawn(&hidden);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_TRUE(IsChildOfPool(copy, pool));
  EXPECT_TRUE(pool->HasQueue(&hidden));
  // The copy is in use at once; the queue exists but stays empty.
  EXPECT_EQ(pool->IdleCount(&hidden), 0u);
  EXPECT_EQ(pool->transform()->ChildCount(), 1);
  EXPECT_EQ(pool->Spawn(nullptr), nullptr);
}

TEST_F(PoolManagerTest, SpawnHandsOutTheOldestIdleCopyFirst) {
  PoolManager* pool = MakePool({{&hidden, 2}});
  engine::GameObject* first = pool->transform()->GetChild(0)->gameObject();
  engine::GameObject* second = pool->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(pool->Spawn(&hidden), first);
  // The typed form returns the component, so the object itself is checked through its active
  // state.
  EXPECT_NE(pool->Spawn<Effect>(&hidden), nullptr);  // the second, as its component
  EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(PoolManagerTest, ReturnedCopyIsHandedOutAgainOnlyAfterTwoRealSecondsAtAnyGameSpeed) {
  // Scale 0 would never finish a delay in game time, and at scale 3 such a delay would be over
  // after about 0.67 real seconds.
  for (float scale : {1.0f, 0.0f, 0.5f, 3.0f}) {
    engine::Time::SetTimeScale(scale);
    PoolManager* pool = MakePool();
    engine::GameObject* copy = pool->Spawn(&effect);
    engine::GameObject* holder = engine::GameObject::Create("Lane");
    // Moved away from the pool first, so that the parent check below shows DeSpawn bringing it
    // back.
    copy->transform()->SetParent(holder->transform());

    pool->DeSpawn(&effect, copy);
    EXPECT_FALSE(copy->ActiveSelf()) << scale;
    EXPECT_TRUE(IsChildOfPool(copy, pool)) << scale;
    // Nothing is idle yet, so this call makes a new copy. The extra copies are never returned,
    // which leaves the original as the sole candidate at 2.1 seconds.
    engine::GameObject* early = pool->Spawn(&effect);
    EXPECT_NE(early, copy) << "at once, scale " << scale;
    RunFor(1.9);
    EXPECT_NE(pool->Spawn(&effect), copy) << "after 1.9 s, scale " << scale;
    RunFor(0.2);
    EXPECT_EQ(pool->Spawn(&effect), copy) << "after 2.1 s, scale " << scale;
    engine::GameObject::Destroy(pool->gameObject());
    // Destruction takes effect with the frame, so the next round starts without the old pool.
    Frames(1);
  }
}

TEST_F(PoolManagerTest, DeSpawnWithoutAQueueLeavesTheObjectAlone) {
  PoolManager* pool = MakePool();
  // Made directly from the template, so the pool has no queue under that key.
  engine::GameObject* stranger = engine::Instantiate(effect);
  pool->DeSpawn(&effect, stranger);
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_EQ(stranger->Parent(), nullptr);
  // Waiting past the delay shows that no return was scheduled either.
  RunFor(2.5);
  EXPECT_FALSE(pool->HasQueue(&effect));
}

TEST_F(PoolManagerTest, CopyReturnedTwiceIsQueuedOnce) {
  PoolManager* pool = MakePool();
  engine::GameObject* copy = pool->Spawn(&effect);
  // The returns are made at 0 and 1.0 seconds and fall due at 2.0 and 3.0. The first queues the
  // copy; it is taken again at 2.1, so the second finds it in use at 3.1 and must not queue it.
  pool->DeSpawn(&effect, copy);
  RunFor(1.0);
  pool->DeSpawn(&effect, copy);
  RunFor(1.1);  // the first return is due
  EXPECT_EQ(pool->IdleCount(&effect), 1u);
  EXPECT_EQ(pool->Spawn(&effect), copy);
  RunFor(1.0);  // the second return is due while the copy is in use again
  EXPECT_EQ(pool->IdleCount(&effect), 0u);
}

TEST_F(PoolManagerTest, CopyTakenFromTheQueueAndReturnedAgainIsQueuedAgain) {
  PoolManager* pool = MakePool();
  engine::GameObject* first = pool->Spawn(&effect);
  engine::GameObject* second = pool->Spawn(&effect);
  // Repeating the round shows that being taken out clears whatever marks a copy as queued. The
  // copies come back in the order in which they were returned.
  for (int round = 0; round < 3; ++round) {
    pool->DeSpawn(&effect, first);
    pool->DeSpawn(&effect, second);
    RunFor(2.1);
    ASSERT_EQ(pool->IdleCount(&effect), 2u) << "round " << round;
    EXPECT_EQ(pool->Spawn(&effect), first);
    EXPECT_EQ(pool->Spawn(&effect), second);
  }
  engine::GameObject::Destroy(first);  // one copy gone in use: the other is queued once
  pool->DeSpawn(&effect, second);
  RunFor(2.1);
  // This return is made while the copy lies idle, and its delay passes without adding a second
  // entry.
  pool->DeSpawn(&effect, second);  // already queued
  RunFor(2.1);
  EXPECT_EQ(pool->IdleCount(&effect), 1u);
  EXPECT_EQ(pool->Spawn(&effect), second);
}

TEST_F(PoolManagerTest, LateReturnAfterDestroyAllDoesNothing) {
  PoolManager* pool = MakePool({{&effect, 2}});
  engine::GameObject* busy = pool->Spawn(&effect);
  pool->DeSpawn(&effect, busy);
  // The weak reference becomes false once the object is destroyed, where a plain pointer would
  // dangle.
  engine::WeakRef<engine::GameObject> returned(busy);
  pool->DestroyAll();
  EXPECT_FALSE(pool->HasQueue(&effect));
  // The queue is dropped at once, but the children disappear only after a frame.
  Frames(1);
  EXPECT_FALSE(returned);  // destroyed with the pool's children
  EXPECT_EQ(pool->transform()->ChildCount(), 0);
  engine::GameObject* fresh = pool->Spawn(&effect);  // a new queue before the late return is due
  pool->DeSpawn(&effect, fresh);
  // Both the old return and the one for the fresh copy come due in this span. Only the living copy
  // may enter the new queue, so the count is 1.
  RunFor(2.1);
  EXPECT_EQ(pool->IdleCount(&effect), 1u);
  EXPECT_EQ(pool->Spawn(&effect), fresh);
}

TEST_F(PoolManagerTest, ReturnDueAfterThePoolIsGoneDoesNothing) {
  PoolManager* pool = MakePool();
  engine::GameObject* copy = pool->Spawn(&effect);
  pool->DeSpawn(&effect, copy);
  // The pool goes while its own delayed return is still waiting.
  engine::GameObject::Destroy(pool->gameObject());
  Frames(1);
  RunFor(2.5);  // nothing to reach: no crash
  EXPECT_EQ(PoolManager::Instance(), nullptr);
}

TEST_F(PoolManagerTest, DestroyKeyRemovesTheQueueAtOnceAndTheIdleCopiesTwoSecondsLater) {
  PoolManager* pool = MakePool({{&effect, 2}, {&hidden, 1}});
  // Child 0 is one of the two idle copies of the first template, which is the one whose key is
  // destroyed.
  engine::WeakRef<engine::GameObject> idle(pool->transform()->GetChild(0)->gameObject());
  pool->DestroyKey(&effect);
  EXPECT_FALSE(pool->HasQueue(&effect));
  EXPECT_TRUE(pool->HasQueue(&hidden));
  RunFor(1.9);
  EXPECT_TRUE(idle);
  RunFor(0.2);
  EXPECT_FALSE(idle);
  // Of the three prewarmed copies just the one from the other template is left.
  EXPECT_EQ(pool->transform()->ChildCount(), 1);
  pool->DestroyKey(&effect);  // no queue: nothing
}

TEST_F(PoolManagerTest, InstanceFindsAPoolInTheSceneWhenTheCachedOneIsGone) {
  PoolManager* first = MakePool();
  PoolManager* second = MakePool();
  // The pool made last is the cached one. After it is destroyed, the lookup has to fall back to
  // the remaining pool in the scene.
  EXPECT_EQ(PoolManager::Instance(), second);
  engine::GameObject::Destroy(second->gameObject());
  Frames(1);
  EXPECT_EQ(PoolManager::Instance(), first);
}

}  // namespace
}  // namespace game
