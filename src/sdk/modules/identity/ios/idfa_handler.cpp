/*
 * Keeps one permission handler per run and answers its requests through a completion source.
 * Instance and Awake share the cached weak reference, so a handler loaded with a scene registers
 * itself and later duplicates remove themselves.
 */
#include "sdk/modules/identity/ios/idfa_handler.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "sdk/modules/helper/scene_singleton.h"

namespace zunbo {
namespace {

engine::WeakRef<IDFAHandler>& Cached() {
  static engine::WeakRef<IDFAHandler> instance;
  return instance;
}

}  // namespace

IDFAHandler* IDFAHandler::Instance() {
  return SceneSingleton<IDFAHandler>::FindOrCreate(Cached(), kObjectName, "IDFA --------- INIT IDFAHandler");
}

void IDFAHandler::Awake() {
  IDFAHandler* first = Cached().get();
  // A different live handler already holds the cache, so this one destroys its whole game object,
  // not just the component.
  if (first && first != this && !first->IsDestroyed()) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Cached() = this;
  if (!gameObject()->Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

engine::Task<bool> IDFAHandler::RequestIDFAAsync() {
  // Each request gets its own completion source, replacing the one that OnIDFARequestComplete
  // would complete.
  _requestCompletionSource = std::make_shared<engine::TaskCompletionSource<bool>>();
  auto task = _requestCompletionSource->GetTask();
  _requestCompletionSource->TrySetResult(false);  // no permission flow on this platform
  return task;
}

void IDFAHandler::OnIDFARequestComplete(const std::string& result) {
  std::string text = result;
  // Blank text is handled too: npos erases everything here, and in the next line npos + 1 wraps to
  // 0.
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text != "true" && text != "false") {
    engine::Log::Error("IDFAHandler: unexpected permission result \"" + result + "\"");
    return;
  }
  if (_requestCompletionSource) _requestCompletionSource->TrySetResult(text == "true");
}

}  // namespace zunbo
