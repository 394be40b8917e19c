#pragma once
// Standard reason phrases of HTTP status codes.
#include <string_view>

namespace engine {

/// The standard reason phrase of an HTTP status code ("Unauthorized" for 401); empty when unknown.
[[nodiscard]] std::string_view HttpReasonPhrase(long code);

}  // namespace engine
