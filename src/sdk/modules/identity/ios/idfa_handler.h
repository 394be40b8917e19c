#pragma once
// The iOS identifier-for-advertisers permission flow. This system never obtains the
// identifier: a request answers false at once. A native permission flow may replace
// RequestIDFAAsync and report through OnIDFARequestComplete.
#include <memory>
#include <string>

#include "engine/async/completion_source.h"
#include "engine/async/task.h"
#include "engine/core/component.h"

namespace zunbo {

class IDFAHandler : public engine::Component {
 public:
  static constexpr const char* kObjectName = "IDFAHandler";

  /// The loaded handler, or a new persistent "IDFAHandler" object (logged
  /// "IDFA --------- INIT IDFAHandler").
  [[nodiscard]] static IDFAHandler* Instance();

  /// Always false here.
  [[nodiscard]] bool CanGetIDFA() const { return false; }
  /// Always the empty string here.
  [[nodiscard]] std::string GetIDFA() const { return ""; }
  /// A permission request; completes at once with false.
  [[nodiscard]] engine::Task<bool> RequestIDFAAsync();
  /// For a native callback: parses "true"/"false" (any case, surrounding spaces allowed) and
  /// completes the pending request with it; other text is logged and ignored.
  void OnIDFARequestComplete(const std::string& result);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<engine::TaskCompletionSource<bool>> _requestCompletionSource;
};

}  // namespace zunbo
