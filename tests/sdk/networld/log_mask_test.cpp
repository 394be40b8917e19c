/*
 * Checks how texts are prepared for the log. Mask replaces tokens and the values of secret keys
 * with asterisks and drops credentials from addresses, Cut limits the length, and ForLog applies
 * the two in that order.
 */
#include "sdk/networld/log_mask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunbo {
namespace {

TEST(LogMask, HidesHugeTokensInOnePassWithoutRecursion) {
  // About 20 thousand and one million characters: a matcher that recursed per character could run
  // out of stack at such lengths.
  for (const std::size_t size : {std::size_t{20} << 10, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    const std::string jwt = "eyJhbGciOiJIUzI1NiJ9." + std::string(size, 'A') + ".c2ln";
    EXPECT_EQ(LogMask::Mask(R"({"data":{"accessToken":")" + jwt + R"(","coin":1}})"),
              R"({"data":{"accessToken":"***","coin":1}})");
    // An opaque value with escapes all the way through is hidden as well.
    std::string escaped;
    // Each round adds a backslash and a quote, two characters, so size / 2 rounds give size
    // characters. None of these quotes may end the value.
    for (std::size_t i = 0; i < size / 2; ++i) escaped += "\\\"";
    EXPECT_EQ(LogMask::Mask(R"({"token":")" + escaped + R"(","x":2})"), R"({"token":"***","x":2})");
  }
}

TEST(LogMask, MasksOnlyWhatIsShapedLikeASecret) {
  struct Case {
    std::string text;
    std::string masked;
  };
  // A token needs the eyJ start, two dots and a payload between them, while its last part may be
  // empty. Keys must match whole, so "tokens" is kept, and only string values are hidden.
  const std::vector<Case> cases = {
      {"Bearer eyJh.eyJw.sig and eyJx.eyJy.", "Bearer *** and ***"},
      {"eyJonly.one-dot", "eyJonly.one-dot"},
      {"eyJa..sig", "eyJa..sig"},  // the payload may not be empty
      {"eyJeyJeyJ.x.y", "***"},
      {R"({"token" : "abc", "tokens":"keep"})", R"({"token" : "***", "tokens":"keep"})"},
      {R"({"token":5})", R"({"token":5})"},
      {R"({"accessToken":"cut-off-sec)", R"({"accessToken":"***)"},  // unterminated: hidden to the end
      {"GET http://user:pw@host:8080/a?b=c@d", "GET http://host:8080/a?b=c@d"},
      {"Url: https://a%40b:p@x.example and http://plain.example/", "Url: https://x.example and http://plain.example/"},
      {"://@odd", "://@odd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LogMask::Mask(c.text), c.masked);
  }
}

TEST(LogMask, CutKeepsTheStartMarksTheCutAndNeverSplitsACharacter) {
  EXPECT_EQ(LogMask::Cut("short", 10), "short");
  // The default limit keeps 512 bytes, and the note gives the full length before the cut.
  EXPECT_EQ(LogMask::Cut(std::string(600, 'x')), std::string(512, 'x') + "... (cut, 600 bytes)");
  // The accented letter takes bytes 2 and 3, so a limit of 3 falls inside it and the cut moves
  // back to 2. The literal is split because "cd" would otherwise be read as part of the hex
  // escape.
  EXPECT_EQ(LogMask::Cut("ab\xc3\xa9"
                         "cd",
                         3),
            "ab... (cut, 6 bytes)");
  // Masking comes first, so a cut never leaves part of a token behind.
  const std::string jwt = "eyJh." + std::string(2000, 'p') + ".s";
  EXPECT_EQ(LogMask::ForLog("token " + jwt), "token ***");
}

}  // namespace
}  // namespace zunbo
