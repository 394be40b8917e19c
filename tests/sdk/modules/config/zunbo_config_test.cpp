#include "sdk/modules/config/zunbo_config.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "sdk/modules/config/domain_game_config.h"

namespace zunbo {
namespace {

bool IsLoopbackOrUnset(const std::string& url) {
  return url.empty() || url.rfind("http://127.0.0.1", 0) == 0 || url.rfind("http://localhost", 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class ZunboConfigTest : public ::testing::Test {
 protected:
  ZunboConfigTest() {
    engine::Log::SetEchoToStderr(false);
    ZunboConfig::Reset();
  }
  ~ZunboConfigTest() override { ZunboConfig::Reset(); }
};

TEST_F(ZunboConfigTest, TheAuthoredAssetLoadsOnceAndReachesNothingOutsideThisMachine) {
  engine::LogCapture log;
  ZunboConfig& config = ZunboConfig::Instance();
  EXPECT_EQ(&ZunboConfig::Instance(), &config);
  EXPECT_FALSE(log.ContainsError("ZunboConfig"));
  EXPECT_EQ(config.version, "1.0.0");
  EXPECT_EQ(config.AdMode, AdMode::Admob);
  EXPECT_TRUE(engine::Json::parse(config.gameConfig).is_object());

  const std::string host = config.productionBaseUrl.substr(0, config.productionBaseUrl.find('/', 8));
  EXPECT_TRUE(EndsWith(host, ".invalid")) << config.productionBaseUrl;
  EXPECT_TRUE(IsLoopbackOrUnset(config.developmentBaseUrl)) << config.developmentBaseUrl;
  EXPECT_TRUE(config.connectivityProbeUrl.empty());

  auto domain = DomainGameConfig::Load();
  ASSERT_TRUE(domain.has_value());
  EXPECT_FALSE(domain->DomainConfig.prdDomain.has_value()) << "the built-in placeholder is used";
  EXPECT_TRUE(IsLoopbackOrUnset(domain->DomainConfig.devDomain));
}

TEST_F(ZunboConfigTest, AFreshConfigurationHasTheDocumentedDefaults) {
  const ZunboConfig config = ZunboConfig::FromJson(engine::Json::object());
  EXPECT_EQ(config.version, "1.0.0");
  EXPECT_FALSE(config.isDebugMode);
  EXPECT_FALSE(config.isFakeServer);
  EXPECT_EQ(config.AdMode, AdMode::Admob);
  EXPECT_EQ(config.gameConfig, "");
  EXPECT_EQ(config.productionBaseUrl, ZunboConfig::kDefaultProductionBaseUrl);
  EXPECT_TRUE(config.connectivityProbeUrl.empty());
}

TEST_F(ZunboConfigTest, MembersOfTheWrongTypeAreLoggedAndKeepTheirDefaults) {
  engine::LogCapture log;
  const ZunboConfig config = ZunboConfig::FromJson(engine::Json::parse(
      R"({"version": 2, "isFakeServer": "yes", "AdMode": "Unity", "gameConfig": {"rate": 2}, "isDebugMode": true})"));
  EXPECT_EQ(config.version, "1.0.0");
  EXPECT_FALSE(config.isFakeServer);
  EXPECT_EQ(config.AdMode, AdMode::Admob);
  EXPECT_EQ(config.gameConfig, R"({"rate":2})") << "an object is kept as its text";
  EXPECT_TRUE(config.isDebugMode);
  EXPECT_TRUE(log.ContainsError("ZunboConfig: member \"version\""));
  EXPECT_TRUE(log.ContainsError("ZunboConfig: member \"isFakeServer\""));
  EXPECT_TRUE(log.ContainsError("ZunboConfig: member \"AdMode\""));

  EXPECT_EQ(ZunboConfig::FromJson(engine::Json{{"AdMode", 0}}).AdMode, AdMode::IronSource);
  EXPECT_EQ(ZunboConfig::FromJson(engine::Json{{"AdMode", "IronSource"}}).AdMode, AdMode::IronSource);
}

TEST_F(ZunboConfigTest, ThePrintedFormRoundTripsButLeavesOutTheSaveKey) {
  ZunboConfig config;
  config.isFakeServer = true;
  config.AdMode = AdMode::IronSource;
  config.saveKey = "0123456789abcdef";
  const engine::Json printed = config.ToJson();
  EXPECT_FALSE(printed.contains("saveKey"));
  EXPECT_EQ(printed.dump().find("0123456789abcdef"), std::string::npos);
  const ZunboConfig back = ZunboConfig::FromJson(printed);
  EXPECT_TRUE(back.isFakeServer);
  EXPECT_EQ(back.AdMode, AdMode::IronSource);
}

TEST_F(ZunboConfigTest, ADomainAssetOfTheWrongShapeGivesNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(DomainGameConfig::FromJson(engine::Json::parse(R"({"DomainConfig": {"prdDomain": 5}})")).has_value());
  EXPECT_TRUE(log.ContainsError("DomainGameConfig: malformed asset"));
  const auto set = DomainGameConfig::FromJson(
      engine::Json::parse(R"({"DomainConfig": {"prdDomain": "http://127.0.0.1:9"}})"));
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->DomainConfig.prdDomain, "http://127.0.0.1:9");
}

}  // namespace
}  // namespace zunbo
