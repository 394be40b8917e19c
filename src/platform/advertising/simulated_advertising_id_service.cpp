#include "platform/advertising/simulated_advertising_id_service.h"

#include "engine/crypto/crypto.h"
#include "engine/io/device_id.h"

namespace platform {

std::string SimulatedAdvertisingIdService::InstallId() {
  // A keyed hash of the installation's device id, shaped as a version-4 GUID: stable for
  // the installation, unrelated-looking to the device id itself.
  auto digest = engine::crypto::HmacSha256(engine::crypto::ToBytes("simulated-advertising-id"),
                                           engine::crypto::ToBytes(engine::DeviceId::Get()));
  digest.resize(16);
  digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0f) | 0x40);
  digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3f) | 0x80);
  const std::string hex = engine::crypto::ToHex(digest);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

engine::Result<std::optional<AdvertisingIdInfo>> SimulatedAdvertisingIdService::GetAdvertisingIdInfo() {
  using R = engine::Result<std::optional<AdvertisingIdInfo>>;
  if (!failure_.empty()) return R::Fail(failure_);
  if (opted_out_) return R::Ok(std::nullopt);
  return R::Ok(AdvertisingIdInfo{InstallId(), limited_});
}

}  // namespace platform
