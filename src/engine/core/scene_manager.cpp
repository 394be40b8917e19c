/*
 * Keeps scene builders in a table by name and splits a load in two: a request only records the
 * name and a shared progress object, and a later processing call tears down the old scene, builds
 * the new one and completes that object. At most one request is queued at a time. The static
 * methods all work on one function-local state.
 */
#include "engine/core/scene_manager.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::string active;
  std::string pending;
  std::shared_ptr<AsyncOperation> pending_op;
  std::vector<std::function<void()>> startup_hooks;
  bool started = false;
  int next_scene_id = 1;
};
SceneState& S() {
  static SceneState s;
  return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return S().builders.count(name) > 0; }
const std::string& SceneManager::ActiveSceneName() { return S().active; }
void SceneManager::AddStartupHook(std::function<void()> hook) { S().startup_hooks.push_back(std::move(hook)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Has(name)) {
    Log::Error("SceneManager: no scene named " + name);
    return op;
  }
  // The replaced scene is not built for this request; marking its operation done lets code polling
  // it stop waiting.
  if (S().pending_op) S().pending_op->isDone = true;  // superseded
  S().pending = name;
  S().pending_op = op;
  op->progress = 0.1f;
  return op;
}

void SceneManager::ProcessPendingLoad() {
  auto& s = S();
  if (s.pending.empty()) return;
  // The queue is emptied before any callback runs, so a load requested by a builder or hook stays
  // queued for the next call.
  const std::string name = std::exchange(s.pending, {});
  auto op = std::exchange(s.pending_op, {});
  auto& world = World::Get();
  world.DestroySceneObjects();
  world.SetCurrentScene(s.next_scene_id++);
  s.active = name;
  {
    // Closing this scope wakes the new objects, so that happens before the operation reads as
    // done.
    World::ConstructionScope scope;
    s.builders[name]();
  }
  op->progress = 1;
  op->isDone = true;
  if (!s.started) {
    s.started = true;
    // Walking a copy keeps the loop valid if a hook adds another.
    auto hooks = s.startup_hooks;
    for (auto& h : hooks) h();
  }
}

void SceneManager::Reset() {
  auto& s = S();
  s.active.clear();
  s.pending.clear();
  s.pending_op.reset();
  s.started = false;
  // The hooks belong to the services of this run: one left over would start a service (or touch
  // what its capture pointed at) in the next run's first scene.
  s.startup_hooks.clear();
}

}  // namespace engine
