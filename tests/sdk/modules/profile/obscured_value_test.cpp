/*
 * Checks that a wrapped value reads back unchanged while its bytes in memory differ after each
 * copy or assignment, even when the value is the same.
 */
#include "sdk/modules/profile/obscured_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zunbo {
namespace {

template <class T>
bool RawBytesEqual(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(ObscuredValue, ReadsBackEveryValueItWasGiven) {
  for (int v : {0, 1, -1, 123456789, INT32_MIN, INT32_MAX}) {
    ObscuredValue<int> wrapped = v;
    EXPECT_EQ(wrapped.Get(), v);
  }
  ObscuredValue<bool> flag = true;
  EXPECT_TRUE(flag);
  flag = false;
  EXPECT_FALSE(flag);
  // The explicit length of 17 covers 12 characters of JSON, the embedded null and "tail"; without
  // it the string would end at the null.
  ObscuredValue<std::string> text = std::string("{\"Player\":1}\0tail", 17);
  EXPECT_EQ(text.Get(), std::string("{\"Player\":1}\0tail", 17));
  text = "";
  EXPECT_EQ(text.Get(), "");
}

TEST(ObscuredValue, TheSameValueIsStoredDifferentlyAfterEveryWrite) {
  ObscuredValue<int> a = 500;
  ObscuredValue<int> b = a;
  EXPECT_EQ(b.Get(), 500);
  EXPECT_FALSE(RawBytesEqual(a, b));
  const ObscuredValue<int> before = a;
  a = 500;
  EXPECT_FALSE(RawBytesEqual(a, before));
}

}  // namespace
}  // namespace zunbo
