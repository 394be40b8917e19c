// Cost of one local-save write: the whole map (a 20 KB game-data blob and the profile's
// small values) encrypted and stored, with the preference file flushed to disk; beside it the
// floor of raw AES and one file flush of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/player_prefs.h"
#include "engine/loop/main_loop.h"
#include "sdk/modules/save/data_save.h"
#include "support/temp_data_dir.h"

namespace {

std::string GameDataBlob(std::size_t bytes) {
  std::string blob = R"({"Player":{"age":3,"upgrades":[)";
  while (blob.size() + 3 < bytes) blob += "17,";
  blob += "1]}}";
  return blob;
}

constexpr const char* kProfileKeys[] = {"Coin",       "Money",   "Exp",          "LevelMapCurrent",
                                        "HighRecord", "BuyNoAd", "FirstRewardAd"};

void FillProfile() {
  zunbo::DataSave::SetString("GameData", GameDataBlob(20 * 1024));
  for (const char* key : kProfileKeys) zunbo::DataSave::SetInt(key, 12345);
}

/// The compact JSON text of the map FillProfile() stores: the bytes a save encrypts.
std::string ProfileText() {
  engine::Json map = {{"GameData", GameDataBlob(20 * 1024)}};
  for (const char* key : kProfileKeys) map[key] = "12345";
  return map.dump();
}

void BM_DataSaveWrite(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  support::TempDataDir dir;
  zunbo::DataSave::ResetForTests();
  FillProfile();
  int coin = 0;
  for (auto _ : state) zunbo::DataSave::SetInt("Coin", ++coin);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(20 * 1024));
  zunbo::DataSave::ResetForTests();
}
BENCHMARK(BM_DataSaveWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The write the running game makes: a change, then the frame's end writes the save, with the
// folder left to the system (an empty frame of the loop included).
void BM_DataSaveFrameWrite(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  support::TempDataDir dir;
  zunbo::DataSave::ResetForTests();
  FillProfile();
  zunbo::DataSave::DeferWrites();
  engine::HeadlessDriver driver;
  const auto writes = zunbo::DataSave::Writes();
  int coin = 0;
  for (auto _ : state) {
    zunbo::DataSave::SetInt("Coin", ++coin);
    driver.RunFrames(1);
  }
  if (zunbo::DataSave::Writes() - writes != static_cast<std::uint64_t>(state.iterations())) {
    state.SkipWithError("not one write per frame");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(20 * 1024));
  zunbo::DataSave::ResetForTests();
  engine::MainLoop::Reset();
}
BENCHMARK(BM_DataSaveFrameWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor a save write is measured against: OpenSSL's AES-128-CBC of the same bytes under a
// fresh IV, written to a new file, flushed to disk and renamed over the old one.
void BM_RawAesFileWrite(benchmark::State& state) {
  support::TempDataDir dir;
  const std::string plain = ProfileText();
  const std::string temp = (dir.path() / "raw.tmp").string();
  const std::string file = (dir.path() / "raw.bin").string();
  const auto* key = reinterpret_cast<const unsigned char*>("LanewarZunbo2024");
  std::string out(16 + plain.size() + 16, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  for (auto _ : state) {
    int body = 0, tail = 0;
    if (RAND_bytes(bytes, 16) != 1 || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, bytes) != 1 ||
        EVP_EncryptUpdate(ctx.get(), bytes + 16, &body, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), bytes + 16 + body, &tail) != 1) {
      state.SkipWithError("encryption failed");
      return;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto size = static_cast<ssize_t>(16 + body + tail);
    const bool ok = fd >= 0 && ::write(fd, bytes, static_cast<std::size_t>(size)) == size && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
      state.SkipWithError("the file could not be written");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(20 * 1024));
}
BENCHMARK(BM_RawAesFileWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same write without the disk: encryption and Base64 of the whole map only.
void BM_DataSaveEncryptMap(benchmark::State& state) {
  const std::string plain = engine::Json{{"Coin", "12345"}, {"GameData", GameDataBlob(20 * 1024)}}.dump();
  for (auto _ : state) {
    auto stored = zunbo::DataSave::Encrypt(plain, "LanewarZunbo2024");
    benchmark::DoNotOptimize(stored);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.size()));
}
BENCHMARK(BM_DataSaveEncryptMap)->Unit(benchmark::kMicrosecond);

}  // namespace
