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
  std::string every_block_offset;  // after a long plain run, at every position of a 16-byte block
  for (int k = 0; k < 33; ++k) every_block_offset += std::string(40 + k, 'a') + "\x01é\"" + std::string(5, 'c');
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
      every_block_offset,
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
  std::vector<std::string> texts = {"bad \xFF byte", "cut \xE2\x9C", "\xC0\xAF overlong",
                                    "a longer ascii start, then \xFF"};
  for (int k = 0; k < 33; ++k) texts.push_back(std::string(40 + k, 'a') + "\xFF" + std::string(5, 'c'));
  for (const std::string& text : texts) {
    std::string out = "kept";
    EXPECT_FALSE(engine::JsonString::AppendQuoted(out, text));
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
