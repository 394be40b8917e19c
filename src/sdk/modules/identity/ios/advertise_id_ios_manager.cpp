/*
 * Produces an identifier string for iOS by asking IDFAHandler for permission first. Refusal and
 * caught exceptions both lead to the same final return, which makes a new GUID on each call, so
 * callers cannot use that value to recognize a device.
 */
#include "sdk/modules/identity/ios/advertise_id_ios_manager.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "sdk/modules/helper/scene_singleton.h"
#include "sdk/modules/identity/ios/idfa_handler.h"

namespace zunbo {
namespace {

engine::WeakRef<AdvertiseIdiOSManager>& Cached() {
  static engine::WeakRef<AdvertiseIdiOSManager> instance;
  return instance;
}

}  // namespace

AdvertiseIdiOSManager* AdvertiseIdiOSManager::Instance() {
  return SceneSingleton<AdvertiseIdiOSManager>::FindOrCreate(Cached(), kObjectName,
                                                             "IOS --------- INIT AdvertiseIdiOSManager");
}

engine::Task<std::string> AdvertiseIdiOSManager::GetAdvertisingIdForIOS() {
  std::string error;
  try {
    IDFAHandler* handler = IDFAHandler::Instance();
    if (co_await handler->RequestIDFAAsync()) {
      // The handler is looked up again after the wait instead of reusing the earlier pointer,
      // since its object may have been destroyed in the meantime.
      const std::string idfa = IDFAHandler::Instance()->GetIDFA();
      engine::Log::Info("IDFA: " + idfa);
      co_return idfa;
    }
    engine::Log::Info("IDFA access denied");
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) engine::Log::Error("Error: " + error);
  co_return engine::crypto::NewGuid();
}

}  // namespace zunbo
