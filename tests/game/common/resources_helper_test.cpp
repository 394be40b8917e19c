/*
 * Pins down how ResourcesHelper remembers what it loads. The Load tests load a path, change or
 * watch the source behind it, then load the path again, so that an answer from the cache can be
 * told from a fresh one. The tests share one cache that none of them empties, so a new test needs
 * a path that no other test has loaded.
 */
#include "game/common/resources_helper.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"

namespace game {
namespace {

engine::GameObject* Build(engine::GameObject* parent) { return engine::GameObject::Create("Bar", parent); }

// The cache lives for the process, so the templates it points at do too.
engine::Prefab first("First", Build);
engine::Prefab second("Second", Build);

TEST(ResourcesHelper, LoadsAPathOnceAndKeepsTheResult) {
  engine::Resources::RegisterPrefab("Test/ResourcesHelper/Bar", &first);
  EXPECT_EQ(ResourcesHelper::Load<engine::Prefab>("Test/ResourcesHelper/Bar"), &first);
  // The registry now holds another template, so &first below can come from nothing but the cache.
  engine::Resources::RegisterPrefab("Test/ResourcesHelper/Bar", &second);
  EXPECT_EQ(ResourcesHelper::Load<engine::Prefab>("Test/ResourcesHelper/Bar"), &first);
}

TEST(ResourcesHelper, PathWithNothingKeepsGivingNothing) {
  EXPECT_EQ(ResourcesHelper::Load<engine::Prefab>("Test/ResourcesHelper/Missing"), nullptr);
  // A null result is stored as well; IsCached tells it apart from a path never asked for.
  EXPECT_TRUE(ResourcesHelper::IsCached("Test/ResourcesHelper/Missing"));
  engine::Resources::RegisterPrefab("Test/ResourcesHelper/Missing", &first);
  EXPECT_EQ(ResourcesHelper::Load<engine::Prefab>("Test/ResourcesHelper/Missing"), nullptr);
}

TEST(ResourcesHelper, JsonAssetsAreCachedToo) {
  engine::Log::SetEchoToStderr(false);
  EXPECT_EQ(ResourcesHelper::Load<engine::Json>("no_such_asset_for_resources_helper"), nullptr);
  // Opened after the first miss, so it holds lines from the second load alone.
  engine::LogCapture cap;
  EXPECT_EQ(ResourcesHelper::Load<engine::Json>("no_such_asset_for_resources_helper"), nullptr);
  EXPECT_TRUE(cap.lines().empty());  // no second load, so no second "not found"
  const engine::Json* table = ResourcesHelper::Load<engine::Json>("SpriteData");
  // Stops here on null, as two nulls would pass the comparison below.
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(ResourcesHelper::Load<engine::Json>("SpriteData"), table);
  EXPECT_EQ(ResourcesHelper::Load<engine::Prefab>("SpriteData"), nullptr);  // cached as another kind
}

TEST(ResourcesHelper, LoadInitCachesTheHpBar) {
  ResourcesHelper::LoadInit();
  EXPECT_TRUE(ResourcesHelper::IsCached("HPBar"));
}

}  // namespace
}  // namespace game
