// Cost of one local-save write: the whole map (a 20 KB game-data blob and the profile's
// small values) encrypted and stored, with the preference file flushed to disk; beside it the
// floor of raw AES and one file flush of the same bytes, apart and in alternation.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

/// The filled profile in a data folder of its own, written at the end of each frame of `driver`
/// as the running game writes it; everything is reset when it goes.
struct DeferredProfile {
  DeferredProfile() {
    engine::Log::SetEchoToStderr(false);
    zunbo::DataSave::ResetForTests();
    FillProfile();
    zunbo::DataSave::DeferWrites();
  }
  ~DeferredProfile() {
    zunbo::DataSave::ResetForTests();
    engine::MainLoop::Reset();
  }
  DeferredProfile(const DeferredProfile&) = delete;
  DeferredProfile& operator=(const DeferredProfile&) = delete;
  support::TempDataDir dir;
  engine::HeadlessDriver driver;
};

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
  DeferredProfile profile;
  engine::HeadlessDriver& driver = profile.driver;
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
}
BENCHMARK(BM_DataSaveFrameWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The floor a save write is measured against: OpenSSL's AES-128-CBC of the same bytes under a
/// fresh IV, written to a new file, flushed to disk and renamed over the old one.
class RawAesFile {
 public:
  explicit RawAesFile(const std::filesystem::path& folder)
      : plain_(ProfileText()),
        temp_((folder / "raw.tmp").string()),
        file_((folder / "raw.bin").string()),
        out_(16 + plain_.size() + 16, '\0') {}

  /// One write; false when the encryption or the file failed.
  bool Write() {
    static const auto* key = reinterpret_cast<const unsigned char*>("LanewarZunbo2024");
    auto* bytes = reinterpret_cast<unsigned char*>(out_.data());
    int body = 0, tail = 0;
    if (RAND_bytes(bytes, 16) != 1 || EVP_EncryptInit_ex(ctx_.get(), EVP_aes_128_cbc(), nullptr, key, bytes) != 1 ||
        EVP_EncryptUpdate(ctx_.get(), bytes + 16, &body, reinterpret_cast<const unsigned char*>(plain_.data()),
                          static_cast<int>(plain_.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx_.get(), bytes + 16 + body, &tail) != 1) {
      return false;
    }
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto size = static_cast<ssize_t>(16 + body + tail);
    const bool ok = fd >= 0 && ::write(fd, bytes, static_cast<std::size_t>(size)) == size && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok && std::rename(temp_.c_str(), file_.c_str()) == 0;
  }

 private:
  const std::string plain_;
  const std::string temp_;
  const std::string file_;
  std::string out_;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx_{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
};

void BM_RawAesFileWrite(benchmark::State& state) {
  support::TempDataDir dir;
  RawAesFile raw(dir.path());
  for (auto _ : state) {
    if (!raw.Write()) {
      state.SkipWithError("the raw write failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(20 * 1024));
}
BENCHMARK(BM_RawAesFileWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// Seconds of this thread's CPU and of the wall clock.
struct Clocks {
  double cpu = 0;
  double real = 0;
  static Clocks Now() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return {static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9,
            std::chrono::duration<double>(real).count()};
  }
  Clocks operator-(const Clocks& o) const { return {cpu - o.cpu, real - o.real}; }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The frame's save write and the raw write side by side: each iteration makes one of each, timed
// apart, so a burst of other work on the machine (a slow disk most of all) weighs on both alike.
// "cpu_ratio" and "real_ratio" are the medians of the iterations' ratios of the save write to the
// raw write; "save_cpu_us", "raw_cpu_us", "save_real_us" and "raw_real_us" the medians of each.
void BM_DataSaveWriteAgainstRawAes(benchmark::State& state) {
  DeferredProfile profile;
  engine::HeadlessDriver& driver = profile.driver;
  RawAesFile raw(profile.dir.path());
  std::vector<double> cpuRatios, realRatios, saveCpu, rawCpu, saveReal, rawReal;
  int coin = 0;
  for (auto _ : state) {
    const Clocks start = Clocks::Now();
    zunbo::DataSave::SetInt("Coin", ++coin);
    driver.RunFrames(1);
    const Clocks middle = Clocks::Now();
    if (!raw.Write()) {
      state.SkipWithError("the raw write failed");
      break;
    }
    const Clocks save = middle - start;
    const Clocks floor = Clocks::Now() - middle;
    saveCpu.push_back(save.cpu * 1e6);
    rawCpu.push_back(floor.cpu * 1e6);
    saveReal.push_back(save.real * 1e6);
    rawReal.push_back(floor.real * 1e6);
    cpuRatios.push_back(save.cpu / floor.cpu);
    realRatios.push_back(save.real / floor.real);
  }
  if (zunbo::DataSave::Writes() == 0 || zunbo::DataSave::IsDirty()) state.SkipWithError("the save was not written");
  state.counters["cpu_ratio"] = Median(cpuRatios);
  state.counters["real_ratio"] = Median(realRatios);
  state.counters["save_cpu_us"] = Median(saveCpu);
  state.counters["raw_cpu_us"] = Median(rawCpu);
  state.counters["save_real_us"] = Median(saveReal);
  state.counters["raw_real_us"] = Median(rawReal);
}
BENCHMARK(BM_DataSaveWriteAgainstRawAes)->UseRealTime()->Unit(benchmark::kMicrosecond);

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
