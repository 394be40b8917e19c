#pragma once
// Why the mediation service could not load or show an ad.
#include <string>

namespace platform {

struct MediationError {
  enum class Code {
    NotInitialised,   // the ad unit was never started with a key
    NoFill,           // no network had an ad to offer
    NotReady,         // a show was asked for while no ad was loaded
    PlacementCapped,  // the placement reached its display cap
    AlreadyShowing,   // another full-screen ad is on screen
    InvalidSize,      // a custom banner size without a positive width and height
    ShowFailed,       // the network failed to present the ad
  };

  Code code = Code::ShowFailed;
  std::string description;

  /// "<code name> (<number>): <description>".
  [[nodiscard]] std::string ToString() const;
};

/// The code's name ("NoFill").
[[nodiscard]] std::string ToString(MediationError::Code code);

}  // namespace platform
