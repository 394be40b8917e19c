/*
 * Checks the crypto and text-encoding helpers against published vectors, round trips and inputs
 * that must be refused. Known answers pin the exact bytes, round trips cover lengths around block
 * and step boundaries, and the refusal cases probe key, IV and data sizes, padding and malformed
 * text. Fallible calls return a result whose ok() is asserted before value() is read, so a failure
 * ends the test there instead of touching a missing value. The tests share only constants, built
 * by FromHex before main runs, and need no particular order.
 */
#include "engine/crypto/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::crypto {
namespace {

// Turns each pair of digits into one byte, so "2b7e" gives 0x2b, 0x7e. The bound i + 1 < size
// drops an odd last digit and makes empty text an empty result. std::stoi throws on a pair that
// does not start with a number, which for the constants below would end the program before a test
// runs.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// NIST SP 800-38A, F.2.1 / F.2.2 (CBC-AES128).
const Bytes kNistKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
// Kept as lowercase hex text, because results are compared as ToHex output; FromHex makes the
// bytes where a call needs them.
const char* const kNistPlain =
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710";
const char* const kNistCipher =
    "7649abac8119b246cee98e9b12e9197d"
    "5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e22229516"
    "3ff1caa1681fac09120eca307586e1a7";

TEST(Crypto, AesCbcMatchesNistVectorsPlusPaddingBlock) {
  // The vector is four whole blocks, so PKCS#7 appends one full padding block after them.
  auto enc = AesCbcEncrypt(kNistKey, kNistIv, FromHex(kNistPlain));
  ASSERT_TRUE(enc.ok()) << enc.error();
  // 64 bytes of data plus 16 of padding. Asserted, since the lines below slice the buffer at byte
  // 64.
  ASSERT_EQ(enc.value().size(), 80u);
  // Only the first 64 bytes can be compared; the published vector has no padding block.
  EXPECT_EQ(ToHex(Bytes(enc.value().begin(), enc.value().begin() + 64)), kNistCipher);

  Bytes cipher = FromHex(kNistCipher);
  // Decryption insists on padding, so the published ciphertext borrows the final block made above.
  // In CBC that block depends on the key, the padding and the cipher block before it, so it fits
  // as long as the first 64 bytes matched.
  cipher.insert(cipher.end(), enc.value().begin() + 64, enc.value().end());
  auto dec = AesCbcDecrypt(kNistKey, kNistIv, cipher);
  ASSERT_TRUE(dec.ok()) << dec.error();
  EXPECT_EQ(ToHex(dec.value()), kNistPlain);

  // Appended in place after what the buffer holds; a refused key leaves the buffer as it was.
  Bytes appended = {0xAA};
  const std::string plain = ToString(FromHex(kNistPlain));
  ASSERT_TRUE(AppendAesCbcEncrypted(appended, kNistKey, kNistIv, plain).ok());
  EXPECT_EQ(ToHex(appended), "aa" + ToHex(enc.value()));
  EXPECT_FALSE(AppendAesCbcEncrypted(appended, Bytes(15, 1), kNistIv, plain).ok());
  // Still 81 bytes: the 0xAA already there plus the 80 from the accepted call.
  EXPECT_EQ(appended.size(), 81u);
}

TEST(Crypto, AesCbcRoundTripsEveryLengthAroundABlock) {
  // 0 to 33 crosses two block boundaries, with lengths just below, on and just above 16 and 32.
  for (std::size_t n = 0; n <= 33; ++n) {
    const Bytes plain = RandomBytes(n);
    auto enc = AesCbcEncrypt(kNistKey, kNistIv, plain);
    ASSERT_TRUE(enc.ok());
    // Padding adds 1 to 16 bytes, never none: n = 0 and 15 give 16, n = 16 gives 32, n = 33 gives
    // 48.
    EXPECT_EQ(enc.value().size(), (n / 16 + 1) * 16) << n;
    auto dec = AesCbcDecrypt(kNistKey, kNistIv, enc.value());
    ASSERT_TRUE(dec.ok()) << n;
    EXPECT_EQ(dec.value(), plain);
  }
}

TEST(Crypto, AesCbcRejectsWrongSizes) {
  // Sixteen bytes is a valid size for key, IV and data alike, so in the calls below just the one
  // argument of another size can cause the refusal.
  const Bytes block(16, 0);
  // 24 and 32 are legal AES key sizes elsewhere, yet must fail here: these functions take 128-bit
  // keys only.
  for (std::size_t key_size : {0u, 15u, 17u, 24u, 32u}) {
    EXPECT_FALSE(AesCbcEncrypt(Bytes(key_size, 1), block, block).ok()) << key_size;
    EXPECT_FALSE(AesCbcDecrypt(Bytes(key_size, 1), block, block).ok()) << key_size;
  }
  EXPECT_FALSE(AesCbcEncrypt(block, Bytes(15, 0), block).ok());
  EXPECT_FALSE(AesCbcDecrypt(block, Bytes(17, 0), block).ok());
  // Ciphertext must be a non-zero number of whole blocks. Length 0 is refused as well, since even
  // an empty plaintext encrypts to 16 bytes.
  for (std::size_t len : {0u, 1u, 15u, 17u, 31u}) {
    EXPECT_FALSE(AesCbcDecrypt(kNistKey, kNistIv, Bytes(len, 0)).ok()) << len;
  }
}

TEST(Crypto, AesCbcRejectsBadPadding) {
  // A single block whose plaintext ends in each of these byte pairs is not valid PKCS#7.
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> bad_tails = {
      {0x05, 0x00}, {0x05, 0x11}, {0x05, 0xFF}, {0x03, 0x02}, {0x10, 0x0F}};
  // The last byte states the pad length. 0x00 is too small, 0x11 (17) and 0xFF exceed a block;
  // 0x02 needs another 0x02 before it but finds 0x03, and 0x0F finds 0x10.
  for (const auto& [before_last, last] : bad_tails) {
    Bytes plain(16, 0x10);
    plain[14] = before_last;
    plain[15] = last;
    auto enc = AesCbcEncrypt(kNistKey, kNistIv, plain);
    ASSERT_TRUE(enc.ok());
    // Encrypting 16 bytes yields 32, the second block being valid padding. Cutting that block off
    // makes the crafted plaintext the final block, so its tail is read as the padding.
    const Bytes first_block(enc.value().begin(), enc.value().begin() + 16);
    auto dec = AesCbcDecrypt(kNistKey, kNistIv, first_block);
    EXPECT_FALSE(dec.ok()) << int(last);
  }
}

TEST(Crypto, AesCbcRejectsTamperedCiphertext) {
  // Sixteen plain bytes give a last block of pure padding (sixteen 0x10); flipping the low
  // bit of the previous ciphertext byte turns its last byte into 0x11, an impossible pad.
  auto enc = AesCbcEncrypt(kNistKey, kNistIv, Bytes(16, 'a'));
  ASSERT_TRUE(enc.ok());
  Bytes tampered = enc.value();
  tampered[15] ^= 0x01;
  auto dec = AesCbcDecrypt(kNistKey, kNistIv, tampered);
  EXPECT_FALSE(dec.ok());
  EXPECT_FALSE(dec.error().empty());
}

TEST(Crypto, HmacSha256MatchesRfc4231) {
  struct Case {
    const char* name;
    Bytes key;
    Bytes data;
    const char* mac;
  };
  // Names are the RFC's case numbers, shown on failure. Keys of 20 and 4 bytes lie below SHA-256's
  // 64-byte block and get zero-filled; the 131-byte keys exceed it and must be hashed first.
  const std::vector<Case> cases = {
      {"1", Bytes(20, 0x0b), ToBytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"2", ToBytes("Jefe"), ToBytes("what do ya want for nothing?"),
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"3", Bytes(20, 0xaa), Bytes(50, 0xdd), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"6", Bytes(131, 0xaa), ToBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"7", Bytes(131, 0xaa),
       ToBytes("This is a test using a larger than block-size key and a larger than block-size "
               "data. The key needs to be hashed before being used by the HMAC algorithm."),
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHex(HmacSha256(c.key, c.data)), c.mac) << c.name;
}

TEST(Crypto, HmacSha256AcceptsEmptyKeyAndData) {
  // Well-known HMAC-SHA256 of an empty message under an empty key.
  EXPECT_EQ(ToHex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Crypto, RandomBytesHaveRequestedSizeAndVary) {
  EXPECT_TRUE(RandomBytes(0).empty());
  EXPECT_EQ(RandomBytes(33).size(), 33u);
  // Two equal 16-byte draws have a chance of 1 in 2^128, so a failure here means the output
  // repeats, not bad luck.
  EXPECT_NE(RandomBytes(16), RandomBytes(16));
}

TEST(Crypto, Base64MatchesRfc4648Vectors) {
  // Lengths 0 to 6 cover every remainder modulo three, hence endings with two, one and no padding
  // characters. Empty text must decode successfully to an empty result.
  const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                    {"f", "Zg=="},
                                                                    {"fo", "Zm8="},
                                                                    {"foo", "Zm9v"},
                                                                    {"foob", "Zm9vYg=="},
                                                                    {"fooba", "Zm9vYmE="},
                                                                    {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(ToBytes(plain)), encoded);
    auto dec = Base64Decode(encoded);
    ASSERT_TRUE(dec.ok()) << encoded;
    EXPECT_EQ(ToString(dec.value()), plain);
  }
}

TEST(Crypto, Base64UrlUsesTheUrlAlphabetWithoutPadding) {
  // The bits 11111011 11111111 split into 111110, 111111 and 1111 filled up with 00, which are the
  // values 62, 63 and 60. The first two are the places where the alphabets differ.
  EXPECT_EQ(Base64UrlEncode(Bytes{0xfb, 0xff}), "-_8");  // "+/8=" in the standard alphabet
  EXPECT_EQ(Base64UrlEncode(ToBytes("f")), "Zg");
  EXPECT_EQ(Base64UrlEncode({}), "");
}

TEST(Crypto, Base64RoundTripsBinary) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  std::vector<std::size_t> lengths = {255u, 256u, 20000u};
  for (std::size_t n = 1; n <= 40; ++n) lengths.push_back(n);  // every tail of the six-byte steps
  for (std::size_t n : lengths) {
    Bytes data;
    // Stepping by 7, which shares no factor with 256, visits all byte values within 256 steps;
    // adding n makes the data start at a different value for neighbouring lengths.
    for (std::size_t i = 0; i < n; ++i) data.push_back(all[(i * 7 + n) % all.size()]);
    const std::string text = Base64Encode(data);
    EXPECT_EQ(text.size(), Base64Length(n)) << n;
    auto dec = Base64Decode(text);
    ASSERT_TRUE(dec.ok()) << n;
    EXPECT_EQ(dec.value(), data);
  }
}

TEST(Crypto, Base64RejectsInvalidText) {
  // Covers lengths that are no multiple of four, misplaced or surplus '=', text after padding, and
  // characters outside the standard alphabet, including whitespace, the URL characters and
  // non-ASCII bytes. The embedded NUL needs the explicit length 4, or the string would end after
  // "Zm".
  const std::vector<std::string> invalid = {"Z",
                                            "Zg",
                                            "Zg=",
                                            "Zm9vY",
                                            "Z===",
                                            "====",
                                            "=Zg=",
                                            "Zg==Zg==",
                                            "Zm9vYg=a",
                                            "Zm9v!A==",
                                            "Zm9 v",
                                            "Zm9v\n",
                                            "-_-_",
                                            "Zm9vYmFy=",
                                            std::string("Zm\0v", 4),
                                            "Zm9v\xC3\xA9=="};
  for (const auto& text : invalid) {
    auto dec = Base64Decode(text);
    EXPECT_FALSE(dec.ok()) << '"' << text << '"';
  }
}

TEST(Crypto, Utf8ValidationAndLength) {
  struct Case {
    std::string text;
    bool valid;
    std::size_t length;  // checked only for valid text
  };
  std::vector<Case> cases = {
      {"", true, 0},
      {"abc", true, 3},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, 3},  // é € 😀
      {"\xF4\x8F\xBF\xBF", true, 1},                      // U+10FFFF
      {"\xC0\xAF", false, 0},                             // overlong '/'
      {"\xE0\x80\xAF", false, 0},                         // overlong
      {"\xED\xA0\x80", false, 0},                         // surrogate
      {"\xF4\x90\x80\x80", false, 0},                     // above U+10FFFF
      {"\xF5\x80\x80\x80", false, 0},
      {"a\x80", false, 0},     // lone continuation
      {"\xE2\x82", false, 0},  // truncated
      {"\xFF", false, 0},
  };
  // Every position of the 32-byte ASCII steps, for a bad byte and for a good character.
  for (std::size_t k = 0; k < 40; ++k) {
    // k up to 39 moves the byte through the first 32-byte step and into the second, while the 40
    // trailing letters leave more than a full step after it.
    cases.push_back({std::string(k, 'a') + "\xFF" + std::string(40, 'b'), false, 0});
    // Length counts characters, not bytes: k letters, one two-byte character and 40 letters give k
    // + 41, though the text has k + 42 bytes.
    cases.push_back({std::string(k, 'a') + "\xC3\xA9" + std::string(40, 'b'), true, k + 41});
  }
  for (const auto& c : cases) {
    // Printed as hex, since invalid text may not display.
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << ToHex(ToBytes(c.text));
    if (c.valid) {
      EXPECT_EQ(Utf8Length(c.text), c.length) << ToHex(ToBytes(c.text));
    }
  }
}

TEST(Crypto, ToHexIsLowercase) { EXPECT_EQ(ToHex({0x00, 0xAB, 0x0F, 0xF0}), "00ab0ff0"); }

// True for the text form xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx (lowercase hex, Y in 8..b).
bool IsV4GuidText(const std::string& g) {
  // Must come first: the fixed indexes 14 and 19 below rely on 36 characters.
  if (g.size() != 36) return false;
  for (std::size_t i = 0; i < g.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f');
    if (dash ? g[i] != '-' : !hex) return false;
  }
  // Index 14 opens the third group and holds the version; index 19 opens the fourth, where 8, 9, a
  // and b are the digits whose top two bits are 10.
  return g[14] == '4' && std::string_view("89ab").find(g[19]) != std::string_view::npos;
}

TEST(Crypto, NewGuidIsVersion4Text) {
  const std::string a = NewGuid();
  const std::string b = NewGuid();
  EXPECT_TRUE(IsV4GuidText(a)) << a;
  EXPECT_TRUE(IsV4GuidText(b)) << b;
  // Has the right length and dashes but version digit 0, which shows that the helper does look
  // past the layout.
  EXPECT_FALSE(IsV4GuidText("00000000-0000-0000-0000-000000000000"));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace engine::crypto
