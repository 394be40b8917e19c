#pragma once
// The "success" member of a response envelope: a symbolic result code and a readable message.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct Success {
  std::string code;
  std::string message;
};

inline void to_json(engine::Json& j, const Success& s) { j = engine::Json{{"code", s.code}, {"message", s.message}}; }

/// The result codes the server sends (and the offline server imitates).
namespace ResultCode {
inline constexpr const char* LoginSuccess = "LOGIN_SUCCESS";
inline constexpr const char* LoginSuccessMessage = "Login success ";
inline constexpr const char* GetSuccess = "GET_SUCCESS";
inline constexpr const char* GetSuccessMessage = "Get data success.";
inline constexpr const char* UpdateSuccess = "UPDATE_SUCCESS";
inline constexpr const char* UpdateSuccessMessage = "Update success.";
/// Produced by the client itself for an upload skipped because nothing changed.
inline constexpr const char* UpdateDuplicate = "UPDATE_DUPLICATE";
}  // namespace ResultCode

}  // namespace zunbo
