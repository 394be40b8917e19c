#include "engine/anim/animator.h"

#include <cstdint>
#include <utility>

namespace engine {

int Animator::StringToHash(const std::string& name) {
  // FNV-1a, folded to a non-zero int so that 0 can mean "none".
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  const int id = static_cast<int>(hash & 0x7fffffffu);
  return id == 0 ? 1 : id;
}

void Animator::SetMotion(const std::string& trigger, std::function<void()> motion) {
  const int id = StringToHash(trigger);
  if (motion) motions_[id] = std::move(motion);
  else motions_.erase(id);
}

void Animator::SetTrigger(int id) {
  if (!Enabled()) return;
  ++counts_[id];
  last_ = id;
  if (const auto it = motions_.find(id); it != motions_.end()) {
    const auto motion = it->second;  // a motion may rebind its trigger
    motion();
  }
}

int Animator::TriggerCount(const std::string& trigger) const {
  const auto it = counts_.find(StringToHash(trigger));
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
