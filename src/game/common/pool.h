#pragma once
// One entry of the pool manager's prewarm list.
namespace engine {
class Prefab;
}

namespace game {

/// A template to pool and how many copies to make when the pool starts.
struct Pool {
  const engine::Prefab* prefab = nullptr;  ///< the template; its identity keys the copies
  int PoolCount = 0;                       ///< copies made at start
};

}  // namespace game
