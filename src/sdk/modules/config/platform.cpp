/*
 * Turns a platform value into text; a value cast from 7 yields "7".
 */
#include "sdk/modules/config/platform.h"

namespace zunbo {

std::string ToString(Platform value) {
  switch (value) {
    case Platform::Android: return "Android";
    case Platform::IOS: return "IOS";
  }
  return std::to_string(static_cast<int>(value));
}

}  // namespace zunbo
