/*
 * Checks that a byte-size setting read from the environment is accepted only as plain digits from
 * 1024 to 1073741824 (2^30).
 */
#include "engine/io/byte_size_setting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kName = "LANEWAR_TEST_BYTE_SIZE";

TEST(ByteSizeSetting, TakesAWholeNumberOfBytesInItsRangeAndFallsBackOtherwise) {
  struct Case {
    const char* value;  // null: unset
    std::size_t expected;
  };
  // The fallback 77 lies below the accepted range, so it cannot be mistaken for a parsed value,
  // and it comes back unchanged.
  const Case cases[] = {
      {nullptr, 77},
      {"", 77},
      {"1024", 1024},
      {"1073741824", 1073741824},
      {"1023", 77},
      {"1073741825", 77},
      {"-5", 77},
      {"4MB", 77},
      {"1e6", 77},
      {" 2048", 77},
      {"99999999999999999999999", 77},
  };
  for (const Case& c : cases) {
    if (c.value) {
      setenv(kName, c.value, 1);
    } else {
      unsetenv(kName);
    }
    EXPECT_EQ(engine::ByteSizeSetting(kName, 77, "Test"), c.expected) << (c.value ? c.value : "(unset)");
  }
  unsetenv(kName);
}

}  // namespace
