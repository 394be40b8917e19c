// Quoted JSON strings written in runs: the same bytes as the JSON library writes, for every kind
// of character, and a refusal of text that is not UTF-8.
#include "engine/base/json_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/json.h"

namespace {

TEST(JsonString, WritesTheSameBytesAsTheJsonLibrary) {
  std::string every_control;
  for (char c = 1; c < 0x20; ++c) every_control += c;
  std::string every_offset;  // an escape at every position of an eight-byte word
  for (int k = 0; k < 17; ++k) every_offset += std::string(k, 'a') + "\"" + std::string(9, 'b') + "\\\n";
  std::vector<std::string> texts = {
      "",
      "plain",
      R"({"Player":{"age":3},"path":"C:\\saves\\a/b"})",
      every_control,
      std::string("nul \0 inside", 12),
      "\x7f del",
      "Không đủ money ✓ 🎮",
      "\"\"\\\\ at both ends\"",
      every_offset,
      std::string(8, 'x') + "\x1f" + std::string(7, 'y') + "đ" + std::string(30, 'z'),
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(engine::Json(text).dump());
    std::string out = "prefix:";
    ASSERT_TRUE(engine::JsonString::AppendQuoted(out, text));
    EXPECT_EQ(out, "prefix:" + engine::Json(text).dump());
  }
}

TEST(JsonString, RefusesTextThatIsNotUtf8AndAppendsNothing) {
  for (const std::string text :
       {"bad \xFF byte", "cut \xE2\x9C", "\xC0\xAF overlong", "a longer ascii start, then \xFF"}) {
    std::string out = "kept";
    EXPECT_FALSE(engine::JsonString::AppendQuoted(out, text));
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
