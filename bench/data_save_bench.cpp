// Cost of one local-save write: the whole map (a 20 KB game-data blob and the profile's
// small values) encrypted and stored, with the preference file flushed to disk.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/player_prefs.h"
#include "sdk/modules/save/data_save.h"
#include "support/temp_data_dir.h"

namespace {

std::string GameDataBlob(std::size_t bytes) {
  std::string blob = R"({"Player":{"age":3,"upgrades":[)";
  while (blob.size() + 3 < bytes) blob += "17,";
  blob += "1]}}";
  return blob;
}

void FillProfile() {
  zunbo::DataSave::SetString("GameData", GameDataBlob(20 * 1024));
  for (const char* key : {"Coin", "Money", "Exp", "LevelMapCurrent", "HighRecord", "BuyNoAd", "FirstRewardAd"}) {
    zunbo::DataSave::SetInt(key, 12345);
  }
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
BENCHMARK(BM_DataSaveWrite)->Unit(benchmark::kMicrosecond);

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
