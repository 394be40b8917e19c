#pragma once
// A stable identifier of this installation, kept in the data folder.
#include <string>

namespace engine {

class DeviceId {
 public:
  /// 32 lowercase hex digits, created at random on first request and stored in the file
  /// "device_id" of the data folder; later requests (and later runs) return the same text.
  [[nodiscard]] static std::string Get();
};

}  // namespace engine
