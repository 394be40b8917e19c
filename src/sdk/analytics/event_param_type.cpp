/*
 * Turns a parameter type into its name; a value outside the enum, possible through a cast, prints
 * as its number.
 */
#include "sdk/analytics/event_param_type.h"

namespace zunbo {

std::string ToString(EventParamType type) {
  switch (type) {
    case EventParamType::Int: return "Int";
    case EventParamType::Long: return "Long";
    case EventParamType::Double: return "Double";
    case EventParamType::String: return "String";
    case EventParamType::None: return "None";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace zunbo
