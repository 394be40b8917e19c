#pragma once
// A dev server on the harness with a plain HTTP client, for the tests of its endpoints.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "engine/base/json.h"
#include "support/dev_server_harness.h"

namespace support {

/// One answer: HTTP status and the parsed envelope (discarded when the body is not JSON).
struct DevAnswer {
  int status = 0;
  engine::Json body;
  [[nodiscard]] const engine::Json& data() const { return body["data"]; }
  [[nodiscard]] std::string code() const { return body["success"]["code"].get<std::string>(); }
};

class DevServerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness_.Start()); }

  /// Sends a request with the current token (and an Idempotency-Key when `key` is given).
  DevAnswer Send(const std::string& method, const std::string& path, const std::string& body = "",
                 const std::string& key = "") {
    httplib::Client client(harness_.BaseUrl());
    httplib::Headers headers = {{"Authorization", "Bearer " + token_}};
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    httplib::Result result = method == "GET"   ? client.Get(path, headers)
                             : method == "PUT" ? client.Put(path, headers, body, "application/json")
                                               : client.Post(path, headers, body, "application/json");
    if (!result) {
      ADD_FAILURE() << method << " " << path << " got no answer";
      return {};
    }
    return {result->status, engine::Json::parse(result->body, nullptr, false)};
  }
  DevAnswer Send(const std::string& method, const std::string& path, const engine::Json& body,
                 const std::string& key = "") {
    return Send(method, path, body.dump(), key);
  }
  DevAnswer Send(const std::string& method, const std::string& path, const char* body, const std::string& key = "") {
    return Send(method, path, std::string(body), key);
  }
  /// Logs the device in and keeps its token.
  DevAnswer LogIn(const std::string& device = "device-1") {
    DevAnswer answer = Send("POST", "/api/v1/user/login",
                            engine::Json{{"gamePackageId", "com.zunbo.test"}, {"deviceId", device}, {"platform", 0}});
    if (answer.status == 200) {
      token_ = answer.data()["accessToken"].get<std::string>();
      account_ = answer.data()["id"].get<std::string>();
    }
    return answer;
  }

  DevServerHarness harness_;
  std::string token_;
  std::string account_;
};

}  // namespace support
