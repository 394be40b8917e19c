/*
 * Exercises the token helpers: signing and encoding a JSON payload, reading it back, judging its
 * expiry, the base64url coding beneath, and the stored device id. The clock is replaced by a field
 * of the fixture, so a test moves time by changing a number. Most tokens come from EncodeJwt
 * itself; the malformed ones are put together by hand.
 */
#include "sdk/modules/login/jwt_utility.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "support/temp_data_dir.h"

namespace zunbo {
namespace {

using engine::Json;

class JwtUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    // Reads the field on each call, so later changes to now_ take effect. The function holds a
    // pointer to this fixture, so TearDown has to remove it before the fixture is gone.
    JwtUtility::SetNowSource([this] { return now_; });
  }
  void TearDown() override { JwtUtility::SetNowSource({}); }
  std::int64_t now_ = 1'700'000'000;
};

TEST_F(JwtUtilityTest, TokenExpiresOnlyAfterItsExpirySecond) {
  const std::string token = JwtUtility::EncodeJwt(Json{{"sub", "u1"}, {"exp", now_}}, "secret");
  EXPECT_FALSE(JwtUtility::IsTokenExpired(token));  // exp == now
  now_ += 1;
  EXPECT_TRUE(JwtUtility::IsTokenExpired(token));  // exp == now - 1
  now_ -= 100;
  EXPECT_FALSE(JwtUtility::IsTokenExpired(token));
}

TEST_F(JwtUtilityTest, AnExpiryPastThe64BitRangeIsAnErrorNotAPastDate) {
  // The signed 64-bit limit is about 9.22e18, so 9.3e18 is just past it. The last value is 2^64 -
  // 1, which a plain cast to signed would turn into -1, a date long past, and the token would
  // merely look expired.
  for (const Json& exp : {Json(1e300), Json(-1e300), Json(9.3e18), Json(18446744073709551615ULL)}) {
    SCOPED_TRACE(exp.dump());
    EXPECT_THROW((void)JwtUtility::IsTokenExpired(JwtUtility::EncodeJwt(Json{{"exp", exp}}, "k")), JwtException);
  }
  // A fractional expiry counts from its whole second.
  EXPECT_FALSE(JwtUtility::IsTokenExpired(JwtUtility::EncodeJwt(Json{{"exp", static_cast<double>(now_) + 0.5}}, "k")));
  // 1'699'999'999.5 counts as 1'699'999'999, one second before now, so it has expired; half a
  // second after now counts as now itself and has not.
  EXPECT_TRUE(JwtUtility::IsTokenExpired(JwtUtility::EncodeJwt(Json{{"exp", static_cast<double>(now_) - 0.5}}, "k")));
}

TEST_F(JwtUtilityTest, EncodedTokenIsHs256OverItsFirstTwoParts) {
  const std::string token = JwtUtility::EncodeJwt(Json{{"exp", 5}}, "key");
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  ASSERT_NE(first, last);
  EXPECT_EQ(JwtUtility::Base64UrlDecode(token.substr(0, first)), R"({"alg":"HS256","typ":"JWT"})");
  EXPECT_EQ(JwtUtility::DecodeJwt(token), R"({"exp":5})");
  // The signature covers the encoded text before the last dot, not the decoded JSON, so the test
  // recomputes it over exactly those characters.
  const auto mac = engine::crypto::HmacSha256(engine::crypto::ToBytes("key"),
                                              engine::crypto::ToBytes(token.substr(0, last)));
  EXPECT_EQ(token.substr(last + 1), JwtUtility::Base64UrlEncode(mac));
  EXPECT_EQ(token.find('='), std::string::npos);
}

TEST_F(JwtUtilityTest, Base64UrlRestoresPaddingForEveryLength) {
  // "a" -> "YQ" (4n+2), "ab" -> "YWI" (4n+3), "abc" -> "YWJj" (4n).
  for (const std::string plain : {"a", "ab", "abc", "\xfb\xff"}) {
    const std::string encoded = JwtUtility::Base64UrlEncode(engine::crypto::ToBytes(plain));
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos) << encoded;
    EXPECT_EQ(JwtUtility::Base64UrlDecode(encoded), plain);
  }
  // The bits of FB FF split into 62, 63 and 60, which are "-", "_" and "8" in the URL alphabet;
  // standard base64 would give "+/8=".
  EXPECT_EQ(JwtUtility::Base64UrlEncode(engine::crypto::ToBytes("\xfb\xff")), "-_8");
  EXPECT_THROW((void)JwtUtility::Base64UrlDecode("a*b"), JwtException);
}

TEST_F(JwtUtilityTest, MalformedTokensAreRefused) {
  engine::LogCapture log;
  // For a wrong number of parts DecodeJwt logs an error and returns nothing, whereas
  // IsTokenExpired throws.
  EXPECT_EQ(JwtUtility::DecodeJwt("only.two"), std::nullopt);
  EXPECT_TRUE(log.ContainsError("Invalid JWT token"));
  EXPECT_THROW((void)JwtUtility::IsTokenExpired("a.b.c.d"), JwtException);
  EXPECT_THROW((void)JwtUtility::IsTokenExpired(""), JwtException);
  // Has three parts and a payload that decodes, so it passes the part count and fails only when
  // the text is parsed as JSON.
  const std::string not_json = "eyJhIjoxfQ." + JwtUtility::Base64UrlEncode(engine::crypto::ToBytes("{oops")) + ".x";
  EXPECT_THROW((void)JwtUtility::DecodeJwt(not_json), JwtException);
  const std::string no_exp = JwtUtility::EncodeJwt(Json{{"sub", "x"}}, "k");
  EXPECT_THROW((void)JwtUtility::IsTokenExpired(no_exp), JwtException);
}

TEST_F(JwtUtilityTest, DeviceIdIsCreatedOnceAndKept) {
  // A fresh data folder makes the first call create the id, so the second shows that it was kept.
  support::TempDataDir dir;
  const std::string id = JwtUtility::GetDeviceId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(JwtUtility::GetDeviceId(), id);
}

}  // namespace
}  // namespace zunbo
