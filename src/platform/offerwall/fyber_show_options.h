#pragma once
// What a show of the Fyber offerwall is given: custom parameters handed back with the
// completions the vendor reports to the server, and an optional placement.
#include <map>
#include <string>

namespace platform {

struct FyberShowOptions {
  std::map<std::string, std::string> customParameters;
  /// Empty shows the offerwall without a placement.
  std::string placementId;
};

}  // namespace platform
