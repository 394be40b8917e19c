#pragma once
// HS256 bearer tokens of the dev server: {"sub": account id, "iat", "exp"} signed with the
// server's secret. A token is valid through the second of its "exp" (the client calls it expired
// one second later); a forged, malformed or expired one names no account.
#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

class TokenIssuer {
 public:
  /// `secret` signs and checks; `lifetime` is seconds from issue to "exp".
  TokenIssuer(std::string secret, std::int64_t lifetime);

  /// A token for the account, issued at `now`.
  [[nodiscard]] std::string Issue(const std::string& accountId, std::int64_t now) const;
  /// The "exp" a token issued at `now` carries.
  [[nodiscard]] std::int64_t ExpiryFor(std::int64_t now) const { return now + lifetime_; }
  /// The account a valid, unexpired token names at `now`; nullopt otherwise.
  [[nodiscard]] std::optional<std::string> Verify(const std::string& token, std::int64_t now) const;
  /// A token with any payload members, signed with `secret` (tests forge and age tokens with it).
  [[nodiscard]] static std::string Sign(const std::string& payloadJson, const std::string& secret);

 private:
  std::string secret_;
  std::int64_t lifetime_;
};

}  // namespace devserver
