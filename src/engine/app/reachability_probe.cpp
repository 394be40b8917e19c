/*
 * Sends one request, waits for it without blocking, and maps the result to a reachability that is
 * both stored and returned.
 */
#include "engine/app/reachability_probe.h"

#include "engine/app/application.h"
#include "engine/async/task_awaiters.h"
#include "engine/net/web_request.h"

namespace engine {

Task<NetworkReachability> ReachabilityProbe::Probe(std::string url, int timeoutSeconds) {
  auto request = WebRequest::Head(std::move(url));
  request->SetTimeout(timeoutSeconds);
  request->SetRedirectLimit(1);
  request->Send();
  auto done = [request] { return request->IsDone(); };
  co_await WaitUntilAsync(done);
  // A success does not tell which kind of network carried it, so mobile data is also reported as
  // local area network.
  const auto reachability = request->Result() == WebRequestResult::Success
                                ? NetworkReachability::ReachableViaLocalAreaNetwork
                                : NetworkReachability::NotReachable;
  Application::SetInternetReachability(reachability);
  co_return reachability;
}

}  // namespace engine
