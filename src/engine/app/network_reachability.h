#pragma once
// How the device reaches the internet, as the host platform reports it.
namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

}  // namespace engine
