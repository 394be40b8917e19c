#pragma once
// The one JSON type of the project: member order is kept because several stored
// and sent formats depend on it.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine
