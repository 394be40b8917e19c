#pragma once
// A size limit in bytes read from an environment variable, with a range check.
#include <cstddef>

namespace engine {

/// The whole number of bytes in the environment variable `name`, from 1 KiB to 1 GiB; `fallback`
/// when it is unset or empty, and `fallback` with an error logged (prefixed with `subsystem`) when
/// it is not such a number.
[[nodiscard]] std::size_t ByteSizeSetting(const char* name, std::size_t fallback, const char* subsystem);

}  // namespace engine
