#pragma once
// The result record of every login and profile operation.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct WebRequest;

struct ZunboResultRequest {
  bool isSuccess = false;
  /// The envelope's success.code, or the transport error text.
  std::string code;
  /// The envelope's success.message, or the transport error text.
  std::string message;
  /// A coin balance returned by a reward claim, else -1.
  int coin = -1;
  /// An experience value returned by a reward claim, else -1.
  int exp = -1;

  /// From a parsed response envelope: "isSuccess" (missing reads false) and, when present,
  /// "success"."code" and "success"."message". A value that is not an object parses as a failure.
  [[nodiscard]] static ZunboResultRequest Parse(const engine::Json& data);
  /// A failure whose code and message both carry the error text.
  [[nodiscard]] static ZunboResultRequest CreateResultFail(const std::string& error);
  [[nodiscard]] static ZunboResultRequest CreateResultSuccess();

  /// The common mapping of a transport record: a connection or protocol error gives
  /// CreateResultFail(error); success gives Parse of the body; any other outcome (or a body that
  /// is not a JSON object) gives a failed record with the reason. `envelope`, when given,
  /// receives the parsed body on success.
  [[nodiscard]] static ZunboResultRequest FromWebRequest(const WebRequest& request, engine::Json* envelope = nullptr);

  /// "ResultRequest { isSuccess = True, code = ..., message = ..., coin = -1, exp = -1 }".
  [[nodiscard]] std::string ToString() const;
};

}  // namespace zunbo
