#pragma once

#include <ostream>
#include <string>

// Readable names for parameterised tests. GoogleTest lists a parameter it cannot print as its raw
// bytes, which differ from run to run; a case type with a `name` member gets both its test name
// and its listing from that name.
namespace support {

/// Name generator for INSTANTIATE_TEST_SUITE_P: the case's `name` member.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

/// Prints a case as its name (found by GoogleTest through PrintTo overloads that call this).
template <class Case>
void PrintCaseName(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace support
