#pragma once
// The platform the game reports itself as. The server login sends the number (Android = 0).
namespace engine {

enum class RuntimePlatform {
  Android = 0,
  IPhonePlayer = 1,
  Desktop = 2,
};

}  // namespace engine
