/*
 * Asks RequestManager for a transform and expects the one TransformHelper offers under its
 * RequestID. The handler appears once the helper's object is active and goes away with that
 * object, after which a request gives null. RequestManager is shared state, hence the Reset on
 * both sides of each test.
 */
#include "game/common/transform_helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/common/request_manager.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class TransformHelperTest : public support::EngineTest {
 protected:
  TransformHelperTest() { RequestManager::Reset(); }
  ~TransformHelperTest() override { RequestManager::Reset(); }
};

TEST_F(TransformHelperTest, AnswersWithItsTransformWhileItExists) {
  auto* go = engine::GameObject::Create("SpawnPoint");
  go->AddComponent<TransformHelper>(RequestID::GetMaxMap);
  // The extra argument 123 has no effect on the answer.
  EXPECT_EQ(RequestManager::RequestData<engine::Transform*>(RequestID::GetMaxMap, 123), go->transform());
  engine::GameObject::Destroy(go);
  // Destruction is given one frame before the handler is expected to be gone.
  Frames(1);
  EXPECT_FALSE(RequestManager::HasHandler(RequestID::GetMaxMap));
  EXPECT_EQ(RequestManager::RequestData<engine::Transform*>(RequestID::GetMaxMap), nullptr);
}

TEST_F(TransformHelperTest, WaitsForItsObjectToBecomeActiveBeforeAnswering) {
  auto* go = engine::GameObject::Create("Hidden");
  // Must come before AddComponent, or the helper would be active from the start.
  go->SetActive(false);
  go->AddComponent<TransformHelper>(RequestID::GetBotCurCount);
  EXPECT_FALSE(RequestManager::HasHandler(RequestID::GetBotCurCount));
  go->SetActive(true);
  EXPECT_EQ(RequestManager::RequestData<engine::Transform*>(RequestID::GetBotCurCount), go->transform());
}

}  // namespace
}  // namespace game
