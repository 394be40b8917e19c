/*
 * Builds and checks three-part signed tokens, header.payload.signature, each part in unpadded
 * base64url. Issue fills in the claims and hands them to Sign; Verify recomputes the signature
 * through the same helper and reads the JSON only once that matches. The secret and lifetime are
 * fixed at construction, and callers pass in the clock.
 */
#include "devserver/token/token_issuer.h"

#include <openssl/crypto.h>

#include "engine/base/json.h"
#include "engine/crypto/crypto.h"

namespace devserver {
namespace {

std::optional<std::string> FromBase64Url(std::string text) {
  for (char& c : text) {
    // Standard-alphabet characters and padding are refused, so they cannot pass as a second
    // spelling of the same text.
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
    else if (c == '+' || c == '/' || c == '=') return std::nullopt;
  }
  // One leftover character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  // Restores the padding the decoder gets: 6 characters gain two "=", 8 gain none.
  text.append((4 - text.size() % 4) % 4, '=');
  auto bytes = engine::crypto::Base64Decode(text);
  if (!bytes) return std::nullopt;
  return engine::crypto::ToString(bytes.value());
}

std::string Signature(const std::string& signingInput, const std::string& secret) {
  return engine::crypto::Base64UrlEncode(
      engine::crypto::HmacSha256(engine::crypto::ToBytes(secret), engine::crypto::ToBytes(signingInput)));
}

constexpr const char* kHeader = R"({"alg":"HS256","typ":"JWT"})";

}  // namespace

TokenIssuer::TokenIssuer(std::string secret, std::int64_t lifetime) : secret_(std::move(secret)), lifetime_(lifetime) {}

std::string TokenIssuer::Sign(const std::string& payloadJson, const std::string& secret) {
  const std::string input = engine::crypto::Base64UrlEncode(engine::crypto::ToBytes(kHeader)) + "." +
                            engine::crypto::Base64UrlEncode(engine::crypto::ToBytes(payloadJson));
  return input + "." + Signature(input, secret);
}

std::string TokenIssuer::Issue(const std::string& accountId, std::int64_t now) const {
  const engine::Json payload = {{"sub", accountId}, {"iat", now}, {"exp", ExpiryFor(now)}};
  return Sign(payload.dump(), secret_);
}

std::optional<std::string> TokenIssuer::Verify(const std::string& token, std::int64_t now) const {
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  if (first == std::string::npos || first == last || token.find('.', first + 1) != last) return std::nullopt;
  // Signs the received text itself, not a re-encoding, so any changed character in the first two
  // parts alters the result.
  const std::string expected = Signature(token.substr(0, last), secret_);
  const std::string given = token.substr(last + 1);
  // CRYPTO_memcmp takes one length for both buffers, so sizes are compared first; its running time
  // does not depend on where the bytes differ.
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0) {
    return std::nullopt;
  }
  const auto header = FromBase64Url(token.substr(0, first));
  const auto payloadText = FromBase64Url(token.substr(first + 1, last - first - 1));
  if (!header || !payloadText) return std::nullopt;
  // With exceptions off, bad JSON yields a discarded value, which fails the is_object test.
  const engine::Json head = engine::Json::parse(*header, nullptr, false);
  if (!head.is_object()) return std::nullopt;
  const auto alg = head.find("alg");
  if (alg == head.end() || !alg->is_string() || alg->get<std::string>() != "HS256") return std::nullopt;
  const engine::Json payload = engine::Json::parse(*payloadText, nullptr, false);
  if (!payload.is_object()) return std::nullopt;
  const auto exp = payload.find("exp");
  const auto sub = payload.find("sub");
  // A fractional or quoted "exp" is refused, so the comparison below works on whole seconds.
  if (exp == payload.end() || !exp->is_number_integer() || sub == payload.end() || !sub->is_string()) {
    return std::nullopt;
  }
  if (exp->get<std::int64_t>() < now) return std::nullopt;
  return sub->get<std::string>();
}

}  // namespace devserver
