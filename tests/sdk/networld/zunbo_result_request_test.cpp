/*
 * Checks how an answer becomes a ZunboResultRequest. FromWebRequest turns a failed transport
 * record into a failure and hands a successful one on as a parsed envelope; Parse reads the
 * envelope fields and masks and cuts the server's texts. A last test covers LogMask on bodies of
 * the kind these answers have.
 */
#include "sdk/networld/zunbo_result_request.h"

#include <gtest/gtest.h>

#include "sdk/networld/log_mask.h"
#include "sdk/networld/web_request.h"

namespace zunbo {
namespace {

using engine::Json;

TEST(ZunboResultRequest, ParseReadsTheEnvelope) {
  struct Case {
    const char* envelope;
    bool isSuccess;
    const char* code;
    const char* message;
  };
  // Wrong types are tolerated and do not throw: a flag that is not a boolean reads as false, and
  // the numeric code 5 becomes the text "5".
  const Case cases[] = {
      {R"({"isSuccess":true,"statusCode":200,"success":{"code":"GET_SUCCESS","message":"Get data success."}})", true,
       "GET_SUCCESS", "Get data success."},
      {R"({"isSuccess":true,"statusCode":200,"data":{}})", true, "", ""},  // no "success": empty texts
      {R"({"statusCode":200})", false, "", ""},                            // missing "isSuccess" reads false
      {R"({"isSuccess":"yes"})", false, "", ""},
      {R"({"isSuccess":"true"})", false, "", ""},  // only the boolean true, as for every envelope
      {R"({"isSuccess":1})", false, "", ""},
      {R"({"success":{"code":5,"message":"token eyJa.eyJb.c"}})", false, "5", "token ***"},  // masked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.envelope);
    const auto result = ZunboResultRequest::Parse(Json::parse(c.envelope));
    EXPECT_EQ(result.isSuccess, c.isSuccess);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.message, c.message);
    // None of these envelopes carries a coin or exp value, and -1 marks them as not given, which
    // keeps them apart from a real zero.
    EXPECT_EQ(result.coin, -1);
    EXPECT_EQ(result.exp, -1);
  }
}

TEST(ZunboResultRequest, HugeServerTextsAreCut) {
  // The code has 5000 characters and the message 1 << 20 = 1048576. Both must come out as Cut
  // would leave them, so a server cannot fill the memory or the log through these fields.
  const Json envelope = {{"success", {{"code", std::string(5000, 'c')}, {"message", std::string(1 << 20, 'm')}}}};
  const auto result = ZunboResultRequest::Parse(envelope);
  EXPECT_EQ(result.code, LogMask::Cut(std::string(5000, 'c')));
  EXPECT_EQ(result.message.size(), LogMask::Cut(std::string(1 << 20, 'm')).size());
  EXPECT_LT(result.message.size(), 1024u);
}

TEST(ZunboResultRequest, TextFormWritesBooleansCapitalised) {
  ZunboResultRequest result = ZunboResultRequest::CreateResultFail("boom");
  // A failure made from one text uses it as both code and message.
  EXPECT_EQ(result.ToString(), "ResultRequest { isSuccess = False, code = boom, message = boom, coin = -1, exp = -1 }");
  result = ZunboResultRequest::CreateResultSuccess();
  result.coin = 5;
  EXPECT_EQ(result.ToString(), "ResultRequest { isSuccess = True, code = , message = , coin = 5, exp = -1 }");
}

TEST(ZunboResultRequest, TransportRecordsMapToFailuresOrTheParsedEnvelope) {
  struct Case {
    WebRequest record;
    bool isSuccess;
    std::string code;
  };
  // A failed transport is judged by its result alone, and its error text becomes the code. A
  // successful one still fails when the body is not JSON or is an array and not an object. With no
  // error text, as in the last case, a general one takes its place, so a failure keeps a readable
  // code.
  const Case cases[] = {
      {{kConnectionError, "", "Request timeout"}, false, "Request timeout"},
      {{kProtocolError, "", "HTTP/1.1 500 Internal Server Error"}, false, "HTTP/1.1 500 Internal Server Error"},
      {{kSuccess, R"({"isSuccess":true,"success":{"code":"OK","message":"m"}})", ""}, true, "OK"},
      {{kSuccess, "not json", ""}, false, "Invalid response envelope"},
      {{kSuccess, "[1,2]", ""}, false, "Invalid response envelope"},
      {{kDataProcessingError, "", ""}, false, "Data processing error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto result = ZunboResultRequest::FromWebRequest(c.record);
    EXPECT_EQ(result.isSuccess, c.isSuccess);
    EXPECT_EQ(result.code, c.code);
  }
}

TEST(LogMask, HidesTokensInBodies) {
  // Three parts joined by dots, the shape Mask looks for when no key name points to the value.
  const std::string token = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9.c2ln";
  EXPECT_EQ(LogMask::Mask(R"({"data":{"accessToken":")" + token + R"(","coin":1}})"),
            R"({"data":{"accessToken":"***","coin":1}})");
  EXPECT_EQ(LogMask::Mask("Bearer " + token), "Bearer ***");
  // The escaped quote belongs to the value. Ending at it would leave "def" readable.
  EXPECT_EQ(LogMask::Mask(R"({"purchaseToken":"abc\"def","x":1})"), R"({"purchaseToken":"***","x":1})");
  // This secret has neither a token's shape nor a known key, so it is hidden only because the
  // caller lists it.
  EXPECT_EQ(LogMask::Mask("key=opaque-secret;", {"opaque-secret"}), "key=***;");
  EXPECT_EQ(LogMask::Mask(R"({"coin":3})"), R"({"coin":3})");
}

}  // namespace
}  // namespace zunbo
