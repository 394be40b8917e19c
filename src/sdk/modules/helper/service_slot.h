#pragma once
// The process-wide vendor service a part of the SDK talks to: a fresh simulated one until a
// test, a tool or a platform build installs another.
#include <memory>
#include <utility>

namespace zunbo {

template <class Interface, class Simulated>
class ServiceSlot {
 public:
  /// The installed service, creating a simulated one when none is installed.
  [[nodiscard]] static std::shared_ptr<Interface> Get() {
    auto& service = Slot();
    if (!service) service = std::make_shared<Simulated>();
    return service;
  }
  /// Installs a service; null brings back a fresh simulated one on the next Get().
  static void Use(std::shared_ptr<Interface> service) { Slot() = std::move(service); }

 private:
  static std::shared_ptr<Interface>& Slot() {
    static std::shared_ptr<Interface> service;
    return service;
  }
};

}  // namespace zunbo
