/*
 * Gives the installation its identifier from memory, else from the file in the data folder, else
 * from fresh random bytes that are then written there. The cached text belongs to one DataDir
 * generation, so a change of folder leads to another lookup.
 */
#include "engine/io/device_id.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "engine/io/text_file.h"

namespace engine {
namespace {

constexpr std::size_t kIdLength = 32;

bool IsWellFormed(const std::string& id) {
  return id.size() == kIdLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The stored identifier, or an empty text when there is none usable.
std::string ReadStored(const std::filesystem::path& path) {
  std::error_code ec;
  // Only a file known to be absent is passed over silently, as on a first run. If the check itself
  // fails, the read is still tried and reports its own error.
  if (!std::filesystem::exists(path, ec) && !ec) return {};
  auto text = TextFile::Read(path);
  if (!text.ok()) {
    Log::Error("DeviceId: " + text.error() + "; making a new identifier");
    return {};
  }
  std::string id = text.value();
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
  if (!IsWellFormed(id)) {
    Log::Error("DeviceId: " + path.string() + " is malformed; making a new identifier");
    return {};
  }
  return id;
}

}  // namespace

std::string DeviceId::Get() {
  static std::string cached;
  static std::uint64_t cached_generation = 0;
  // Both generations start at 0, so the empty check is what forces the first load.
  if (!cached.empty() && cached_generation == DataDir::Generation()) return cached;

  cached_generation = DataDir::Generation();
  const std::filesystem::path path = DataDir::Get() / "device_id";
  cached = ReadStored(path);
  if (cached.empty()) {
    // Two hex digits per byte: 16 bytes give the 32 characters IsWellFormed asks for.
    cached = crypto::ToHex(crypto::RandomBytes(kIdLength / 2));
    // Without a stored copy the identifier still holds for this run.
    const auto written = TextFile::WriteAtomically(path, cached + "\n");
    if (!written.ok()) Log::Error("DeviceId: cannot store the identifier: " + written.error());
  }
  return cached;
}

}  // namespace engine
