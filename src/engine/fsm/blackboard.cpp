/*
 * Lists a blackboard's names by walking its ordered map, so they come out sorted.
 */
#include "engine/fsm/blackboard.h"

namespace engine {

std::vector<std::string> Blackboard::Names() const {
  std::vector<std::string> names;
  names.reserve(values_.size());
  for (const auto& [name, value] : values_) names.push_back(name);
  return names;
}

}  // namespace engine
