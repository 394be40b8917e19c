#include "devserver/token/token_issuer.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

using devserver::TokenIssuer;

constexpr std::int64_t kNow = 1'800'000'000;
constexpr const char* kSecret = "token-test-secret-0123";

TEST(TokenIssuer, AcceptsItsTokenThroughTheSecondOfItsExpiry) {
  const TokenIssuer issuer(kSecret, 60);
  const std::string token = issuer.Issue("abc", kNow);
  EXPECT_EQ(issuer.Verify(token, kNow), std::optional<std::string>("abc"));
  EXPECT_EQ(issuer.Verify(token, kNow + 60), std::optional<std::string>("abc"));
  EXPECT_FALSE(issuer.Verify(token, kNow + 61));
}

struct RefusedToken {
  const char* name;
  std::string token;
};

class TokenIssuerRefusal : public testing::TestWithParam<RefusedToken> {};

TEST_P(TokenIssuerRefusal, NamesNoAccount) {
  EXPECT_FALSE(TokenIssuer(kSecret, 60).Verify(GetParam().token, kNow)) << GetParam().token;
}

const std::string kGood = TokenIssuer(kSecret, 60).Issue("abc", kNow);

/// Part `index` (0 header, 1 payload, 2 signature) of a token.
std::string Part(const std::string& token, int index) {
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  if (index == 0) return token.substr(0, first);
  if (index == 1) return token.substr(first + 1, last - first - 1);
  return token.substr(last + 1);
}

/// The good token with another account's payload and the good signature.
std::string SwappedPayload() {
  const std::string other = TokenIssuer(kSecret, 60).Issue("other", kNow);
  return Part(kGood, 0) + "." + Part(other, 1) + "." + Part(kGood, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenIssuerRefusal,
    testing::Values(RefusedToken{"Empty", ""}, RefusedToken{"NoDots", "abc"}, RefusedToken{"FourParts", kGood + ".x"},
                    RefusedToken{"OtherSecret", TokenIssuer("another-secret-4567", 60).Issue("abc", kNow)},
                    RefusedToken{"SignatureCut", kGood.substr(0, kGood.size() - 2)},
                    RefusedToken{"PayloadSwapped", SwappedPayload()},
                    RefusedToken{"AlgorithmNone", "eyJhbGciOiJub25lIn0." + Part(kGood, 1) + "."},
                    RefusedToken{"Expired", TokenIssuer(kSecret, 60).Issue("abc", kNow - 61)},
                    RefusedToken{"NoExpiry", TokenIssuer::Sign(R"({"sub":"abc"})", kSecret)},
                    RefusedToken{"TextExpiry", TokenIssuer::Sign(R"({"sub":"abc","exp":"1900000000"})", kSecret)},
                    RefusedToken{"NoSubject", TokenIssuer::Sign(R"({"exp":1900000000})", kSecret)},
                    RefusedToken{"PayloadNotJson", TokenIssuer::Sign("not json", kSecret)}),
    support::CaseName);

}  // namespace
