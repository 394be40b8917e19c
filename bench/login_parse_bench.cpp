// Cost of turning a login answer into the profile: parsing the envelope and loading its data.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/networld/zunbo_result_request.h"

namespace {

using engine::Json;

std::string LoginAnswer() {
  Json countdown = Json::object();
  for (const char* type : {"shopGemRewardCD", "doubleRewardCD", "levelUpCD", "retryCD", "backToMainCD"}) {
    countdown[std::string(type) + "_com.zunbo.lanewar"] = 120;
  }
  const std::string game_data = R"({"Player":{"age":3,"foodUpgrade":4,"hpBaseUpgrade":2,"research":7},)"
                                R"("ArmyUnlock":[{"armyID":1,"isOpen":true},{"armyID":2,"isOpen":true},)"
                                R"({"armyID":3,"isOpen":false}]})";
  Json data = {{"accessToken", "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJleHAiOjQxMDI0NDQ4MDB9.c2lnbmF0dXJl"},
               {"timeExpired", "2100-01-01T00:00:00.000Z"},
               {"gamePackageId", "com.zunbo.lanewar"},
               {"gameId", 7},
               {"deviceId", "cf9330e1f6f79fd2bad6952e5ae27087"},
               {"adsId", "38400000-8cf0-11bd-b23e-10b96e40000d"},
               {"platform", 0},
               {"gameConfig", {{"rate", 2}, {"rateRewardedInterstitial", 1}, {"delayLoading", 3}}},
               {"locked", false},
               {"coin", 12500},
               {"money", 340},
               {"exp", 8800},
               {"levelMapCurrent", 14},
               {"highRecord", 14},
               {"gameData", engine::crypto::Base64Encode(engine::crypto::ToBytes(game_data))},
               {"win", 30},
               {"lose", 9},
               {"ironSource", {{"banner", "b"}, {"interstitial", "i"}, {"reward", "r"}, {"appId", "a"}}},
               {"adsCountdown", countdown},
               {"_id", "5f0c3a9e2b1d4c6e8a7f9b01"},
               {"id", "5f0c3a9e2b1d4c6e8a7f9b01"}};
  return Json{{"data", data},
              {"isSuccess", true},
              {"statusCode", 200},
              {"success", {{"code", "LOGIN_SUCCESS"}, {"message", "Login success "}}}}
      .dump();
}

// The JSON half alone: the answer text to the envelope and its result record.
void BM_ParseLoginEnvelope(benchmark::State& state) {
  const std::string answer = LoginAnswer();
  for (auto _ : state) {
    const Json envelope = Json::parse(answer);
    benchmark::DoNotOptimize(zunbo::ZunboResultRequest::Parse(envelope).isSuccess);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_ParseLoginEnvelope);

// The whole reload, including the three local-save writes that LoadUser makes.
void BM_ParseLoginAnswerIntoProfile(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const auto folder = std::filesystem::temp_directory_path() / "lanewar-bench-login-parse";
  engine::DataDir::Set(folder);
  const std::string answer = LoginAnswer();
  zunbo::ZunboUser user;  // the one profile of a run is reloaded, not rebuilt
  for (auto _ : state) {
    const Json envelope = Json::parse(answer);
    const auto result = zunbo::ZunboResultRequest::Parse(envelope);
    user.LoadUser(envelope["data"]);
    benchmark::DoNotOptimize(result.isSuccess);
    benchmark::DoNotOptimize(user.Coin());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
  engine::DataDir::Set({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ParseLoginAnswerIntoProfile);

}  // namespace
