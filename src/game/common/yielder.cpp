/*
 * Runs routines on one persistent object, so they do not depend on the component that asked for
 * them staying alive. The waits are small routines that wrap the engine's own wait instructions or
 * count frames and time themselves.
 */
#include "game/common/yielder.h"

#include "engine/core/game_object.h"
#include "engine/loop/time.h"

namespace game {

Yielder* Yielder::Instance() {
  if (!instance || instance->IsDestroyed()) {
    engine::GameObject* object = engine::GameObject::Create("Yielder");
    engine::GameObject::DontDestroyOnLoad(object);
    instance = object->AddComponent<Yielder>();
  }
  return instance.get();
}

engine::Coroutine Yielder::Run(engine::Routine routine) { return Instance()->StartCoroutine(std::move(routine)); }

void Yielder::Stop(const engine::Coroutine& handle) {
  if (!handle) return;
  engine::RoutineRunner::Stop(handle);
}

engine::Routine Yielder::Get(double seconds) { co_yield engine::WaitForSeconds{seconds}; }

engine::Routine Yielder::GetFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_yield engine::NextFrame{};
}

engine::Routine Yielder::WaitUntil(std::function<bool()> predicate) {
  // The predicate was taken by value and moves into the wait, but whatever it captures by
  // reference must stay valid until the wait ends.
  co_yield engine::WaitUntil{std::move(predicate)};
}

engine::Routine Yielder::WaitWhile(std::function<bool()> predicate) {
  co_yield engine::WaitWhile{std::move(predicate)};
}

engine::Routine Yielder::WaitForRealSeconds(double seconds) {
  // The end is fixed once, so uneven frames do not add up: 0.5 seconds begun at 10.0 ends at the
  // first check at or after 10.5.
  const double end = engine::Time::RealtimeSinceStartup() + seconds;
  while (engine::Time::RealtimeSinceStartup() < end) co_yield engine::NextFrame{};
}

engine::Routine Yielder::WaitForEndOfFrame() { co_yield engine::WaitForEndOfFrame{}; }

}  // namespace game
