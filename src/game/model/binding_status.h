#pragma once
// What a view model announces about one of its models.
#include <cstdint>

namespace game {

enum class BindingStatus : std::int32_t {
  Add = 0,     ///< the model joined the list
  Remove = 1,  ///< the model left the list and is marked destroyed
};

}  // namespace game
