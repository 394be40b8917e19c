#pragma once
// The Tapjoy offerwall vendor service as the SDK uses it: a connection made with the app's key
// and connect flags, the user's segment, and placements whose content is requested, then shown.
// Every outcome arrives later, on the main thread, through the events below.
#include <map>
#include <string>

#include "engine/base/delegate_list.h"
#include "platform/offerwall/tapjoy_placement.h"
#include "platform/offerwall/tapjoy_user_segment.h"

namespace platform {

class ITapjoyService {
 public:
  using Flags = std::map<std::string, std::string>;

  virtual ~ITapjoyService() = default;

  /// Starts connecting; ends with OnConnectSuccess (possibly after OnConnectWarning) or with
  /// OnConnectFailure.
  virtual void Connect(const std::string& sdkKey, const Flags& flags) = 0;
  /// The connection succeeded.
  [[nodiscard]] virtual bool IsConnected() const = 0;
  /// The segment offers are targeted by; the last value set stands.
  virtual void SetUserSegment(TapjoyUserSegment segment) = 0;
  /// A new placement of that name.
  [[nodiscard]] virtual TapjoyPlacement CreatePlacement(const std::string& name) = 0;
  /// Asks for the placement's content: OnRequestSuccess (followed by OnContentReady when content
  /// came) or OnRequestFailure.
  virtual void RequestContent(const TapjoyPlacement& placement) = 0;
  /// After OnRequestSuccess: whether the answer carried content.
  [[nodiscard]] virtual bool IsContentAvailable(const TapjoyPlacement& placement) const = 0;
  /// Shows ready content: OnContentShow, then OnContentDismiss once the user closes it.
  virtual void ShowContent(const TapjoyPlacement& placement) = 0;

  engine::DelegateList<void()> OnConnectSuccess;
  engine::DelegateList<void(int code, const std::string& message)> OnConnectWarning;
  engine::DelegateList<void(int code, const std::string& message)> OnConnectFailure;
  engine::DelegateList<void(const TapjoyPlacement&)> OnRequestSuccess;
  engine::DelegateList<void(const TapjoyPlacement&, const std::string& error)> OnRequestFailure;
  engine::DelegateList<void(const TapjoyPlacement&)> OnContentReady;
  engine::DelegateList<void(const TapjoyPlacement&)> OnContentShow;
  engine::DelegateList<void(const TapjoyPlacement&)> OnContentDismiss;
};

}  // namespace platform
