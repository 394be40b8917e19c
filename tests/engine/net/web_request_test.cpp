/*
 * Sends WebRequest transfers to HTTP servers on the loopback interface and checks the result,
 * status, error text and body of each outcome. A test registers its routes with Serve, sends a
 * request and drives the transfer itself by polling, since no main loop runs here. Answer's
 * handlers record what reached the server, and the test compares that with what it meant to send.
 * Handlers run on the server's threads, so state they share with a test body needs a lock. Polling
 * is bounded by kMaxPolls, so a transfer that hangs becomes a failed check.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/loopback_http_server.h"
#include "support/raw_http_capture.h"

namespace engine {
namespace {

using support::LoopbackHttpServer;
using support::RecordedRequest;
using ::testing::HasSubstr;

// Upper bound on PollAllWait rounds of 50 ms; far beyond any answer a test expects.
constexpr int kMaxPolls = 200;

// Holds the server and the helpers that send a request and poll it to its end. A test calls Serve
// before it asks for a Url.
class WebRequestTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion as well, so the server is stopped however the test body ended.
  void TearDown() override { server_.Stop(); }

  void Serve(const LoopbackHttpServer::Routes& routes) { ASSERT_TRUE(server_.Start(routes)); }

  // A handler that records the request and answers with the given text.
  httplib::Server::Handler Answer(std::string text) {
    // The text is captured by value because the handler runs long after Answer has returned. The
    // request is recorded before the answer is set, so the record is there once the client has its
    // response.
    return [this, text](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(text, "text/plain");
    };
  }

  // Gives up after 200 rounds of 50 ms, about 10 s, and then returns with the request unfinished;
  // callers check IsDone.
  static void RunUntilDone(const std::shared_ptr<WebRequest>& request) {
    for (int i = 0; i < kMaxPolls && !request->IsDone(); ++i) WebRequest::PollAllWait(50);
  }

  // Returns the request it was given, so a test can create, send and keep it in one expression.
  std::shared_ptr<WebRequest> SendAndWait(const std::shared_ptr<WebRequest>& request) {
    request->Send();
    RunUntilDone(request);
    EXPECT_TRUE(request->IsDone());
    return request;
  }

  // The count check does not end the function, so an empty list has to yield an empty record
  // instead of reading its last element.
  RecordedRequest OnlyRequest() {
    const auto seen = server_.Requests();
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? RecordedRequest{} : seen.back();
  }

  LoopbackHttpServer server_;
};

TEST_F(WebRequestTest, GetCarriesItsHeadersAndNoBody) {
  Serve([&](httplib::Server& s) { s.Get("/hello", Answer("hi")); });
  auto request = WebRequest::Get(server_.Url("/hello"));
  request->SetRequestHeader("X-Game-Token", "first");
  request->SetRequestHeader("x-game-token", "t0k");  // same name: replaces the first value
  request->SetRequestHeader("Accept", "application/json");
  SendAndWait(request);

  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->ResponseText(), "hi");
  EXPECT_EQ(request->Error(), "");
  const RecordedRequest seen = OnlyRequest();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.Header("X-Game-Token"), "t0k");
  // A replaced header must go out once, not as two lines with the same name.
  EXPECT_EQ(seen.headers.count("X-Game-Token"), 1u);
  EXPECT_EQ(seen.Header("Accept"), "application/json");
  EXPECT_EQ(seen.Header("Content-Type"), std::nullopt);
  // A GET without a body may leave the length out or send 0; both pass.
  EXPECT_EQ(seen.Header("Content-Length").value_or("0"), "0");
  EXPECT_EQ(seen.body, "");
}

TEST_F(WebRequestTest, BodyArrivesByteForByte) {
  // The length is given because the first byte is zero, and a plain C string would end there.
  const std::string binary("\0\x01\x7f\x80\xfe\xff", 6);
  const std::string utf8 = "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8e\xae";
  std::string large(2 << 20, '\0');  // beyond the size at which curl would ask "Expect: 100-continue"
  // As 7 is odd, the pattern passes through all 256 byte values before it repeats, so a lost or
  // shifted piece shows up.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
  struct Case {
    std::string method;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"POST", binary + utf8}, {"POST", ""}, {"POST", large}, {"PUT", "{\"k\":1}"}, {"PUT", ""},
  };
  Serve([&](httplib::Server& s) {
    s.Post("/data", Answer("ok"));
    s.Put("/data", Answer("ok"));
  });
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].method + " case " + std::to_string(i));
    auto request = WebRequest::Create(cases[i].method, server_.Url("/data"));
    request->SetBody(cases[i].body);
    request->SetRequestHeader("Content-Type", "application/octet-stream");
    SendAndWait(request);
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    const auto seen = server_.Requests();
    // The server keeps its records across the cases, so each one must add exactly one request; a
    // resend would show here.
    ASSERT_EQ(seen.size(), i + 1);
    EXPECT_EQ(seen.back().method, cases[i].method);
    EXPECT_EQ(seen.back().Header("Content-Length"), std::to_string(cases[i].body.size()));
    EXPECT_EQ(seen.back().Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(seen.back().Header("Expect"), std::nullopt);
    // Compared as a bool so that a failure prints the size and not two megabytes of body.
    EXPECT_TRUE(seen.back().body == cases[i].body) << "body differs, size " << seen.back().body.size();
  }
}

// In libcurl, giving a transfer post fields turns it into a POST, so the method has to be held at
// GET when a body is set. The body is 12 bytes long, which is the Content-Length expected below.
TEST_F(WebRequestTest, GetWithABodySendsItAsGet) {
  Serve([&](httplib::Server& s) { s.Get("/query", Answer("ok")); });
  auto request = WebRequest::Get(server_.Url("/query"));
  request->SetBody("{\"filter\":1}");
  SendAndWait(request);
  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  const RecordedRequest seen = OnlyRequest();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.Header("Content-Length"), "12");
  EXPECT_EQ(seen.Header("Content-Type"), std::nullopt);  // none made up for the body
}

TEST_F(WebRequestTest, ErrorStatusIsProtocolErrorWithStatusLineAndReadableBody) {
  struct Case {
    int code;
    std::string error;
  };
  const std::vector<Case> cases = {
      {401, "HTTP/1.1 401 Unauthorized"},
      {404, "HTTP/1.1 404 Not Found"},
      {500, "HTTP/1.1 500 Internal Server Error"},
  };
  Serve([&](httplib::Server& s) {
    // One route serves every case: the status to answer with is taken from the path, so
    // /status/404 answers 404.
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("{\"reason\":\"denied\"}", "application/json");
    });
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto request = SendAndWait(WebRequest::Get(server_.Url("/status/" + std::to_string(c.code))));
    EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), c.code);
    // The error is the status line with its reason phrase, while the body stays readable through
    // ResponseText.
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_EQ(request->ResponseText(), "{\"reason\":\"denied\"}");
  }
}

TEST_F(WebRequestTest, BodyPastTheLimitStopsTheTransferAndKeepsNothing) {
  // 65536 bytes, the number the error text below names.
  constexpr std::size_t kLimit = 64 * 1024;
  struct Case {
    const char* path;
    WebRequestResult result;
    std::size_t kept;
  };
  const std::vector<Case> cases = {
      {"/endless", WebRequestResult::DataProcessingError, 0},    // chunked, never ends
      {"/announced", WebRequestResult::DataProcessingError, 0},  // Content-Length past the limit
      {"/fits", WebRequestResult::Success, kLimit},              // exactly the limit is kept
  };
  Serve([&](httplib::Server& s) {
    // This answer announces no length, so the limit can only be noticed while the body is
    // arriving.
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      LoopbackHttpServer::AnswerEndlessly(res, std::string(4096, 'x'));
    });
    // One byte over the limit, against exactly the limit in the next route: the bound itself is
    // still allowed.
    s.Get("/announced", Answer(std::string(kLimit + 1, 'y')));
    s.Get("/fits", Answer(std::string(kLimit, 'z')));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = WebRequest::Get(server_.Url(c.path));
    request->SetMaxBodyBytes(kLimit);
    SendAndWait(request);
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_EQ(request->ResponseText().size(), c.kept);
    // The kept size also tells the outcomes apart: 0 means the transfer was stopped and an error
    // is expected, any other size means none.
    EXPECT_EQ(request->Error(), c.kept ? "" : "Response body exceeds 65536 bytes");
  }
}

// Nothing is sent here; a request takes its limit when it is created, so reading it back is
// enough.
TEST_F(WebRequestTest, NewRequestsTakeTheDefaultBodyLimit) {
  EXPECT_EQ(WebRequest::Get("http://127.0.0.1/")->MaxBodyBytes(), WebRequest::kDefaultMaxBodyBytes);
  WebRequest::SetDefaultMaxBodyBytes(10);
  EXPECT_EQ(WebRequest::Get("http://127.0.0.1/")->MaxBodyBytes(), 10u);
  // The default is shared by the whole process, so it is put back, or later tests would start with
  // a limit of 10 bytes.
  WebRequest::SetDefaultMaxBodyBytes(WebRequest::kDefaultMaxBodyBytes);
}

TEST_F(WebRequestTest, LongReasonPhraseIsCutInTheErrorText) {
  // The raw capture sends the status line exactly as written here, with a reason phrase of 5000
  // characters.
  support::RawHttpCapture wire("HTTP/1.1 418 " + std::string(5000, 'r') +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  auto request = SendAndWait(WebRequest::Get(wire.BaseUrl() + "/teapot"));
  EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
  // The cut applies to the phrase alone: the 13 characters before it stay, which makes 141 in all.
  EXPECT_EQ(request->Error(), "HTTP/1.1 418 " + std::string(128, 'r'));
}

TEST_F(WebRequestTest, ServerThatNeverAnswersTimesOut) {
  Serve([&](httplib::Server& s) {
    s.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      server_.WaitUntilReleased();
      res.set_content("too late", "text/plain");
    });
  });
  auto request = WebRequest::Get(server_.Url("/silent"));
  // Has to run out before the polling bound of about 10 s, or SendAndWait would fail first.
  request->SetTimeout(1);
  SendAndWait(request);
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request timeout");
}

TEST_F(WebRequestTest, RefusedConnectionIsConnectionErrorWithCurlsText) {
  const int port = LoopbackHttpServer::ClosedPort();
  ASSERT_NE(port, 0);
  auto request = SendAndWait(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  // Compared with curl's own message for the code, so the wording is not fixed here, and further
  // detail around it is allowed.
  EXPECT_THAT(request->Error(), HasSubstr(curl_easy_strerror(CURLE_COULDNT_CONNECT)));
  // No status line was ever received, so the code stays 0.
  EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, TenRequestsInFlightCompleteWithTheirOwnBodies) {
  constexpr int kCount = 10;
  std::mutex mutex;
  std::condition_variable all_arrived;
  int arrived = 0;
  // Every handler holds its answer until all ten requests reached the server, which only
  // happens when they are in flight at the same time.
  Serve([&](httplib::Server& s) {
    s.Get(R"(/item/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex);
      ++arrived;
      all_arrived.notify_all();
      // Waiting releases the mutex, which lets the other handlers in to count themselves. The time
      // limit lets a handler go on if the requests come one after another, instead of blocking for
      // good.
      all_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == kCount; });
      res.set_content("item " + req.matches[1].str(), "text/plain");
    });
  });
  // InFlight counts the transfers of the whole process, so the test compares against the count at
  // its start.
  const std::size_t before = WebRequest::InFlight();
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < kCount; ++i) {
    requests.push_back(WebRequest::Get(server_.Url("/item/" + std::to_string(i))));
    requests.back()->Send();
  }
  // A request counts as in flight from Send on, before the first poll.
  EXPECT_EQ(WebRequest::InFlight(), before + kCount);
  const auto all_done = [&] {
    for (const auto& r : requests)
      if (!r->IsDone()) return false;
    return true;
  };
  for (int i = 0; i < kMaxPolls && !all_done(); ++i) WebRequest::PollAllWait(50);

  {
    // The handlers change the counter on the server's threads, so it is read under the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_EQ(arrived, kCount);
  }
  EXPECT_EQ(WebRequest::InFlight(), before);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(requests[i]->Result(), WebRequestResult::Success) << i;
    // Each body carries the number from its own path, so answers swapped between transfers would
    // be noticed.
    EXPECT_EQ(requests[i]->ResponseText(), "item " + std::to_string(i));
  }
}

// The server answers HEAD through its GET route, so the handler does set "payload", but the client
// must end up with an empty text.
TEST_F(WebRequestTest, HeadGetsNoBody) {
  Serve([&](httplib::Server& s) { s.Get("/resource", Answer("payload")); });
  auto request = SendAndWait(WebRequest::Head(server_.Url("/resource")));
  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->ResponseText(), "");
  EXPECT_EQ(OnlyRequest().method, "HEAD");
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
  struct Case {
    // The number of redirects to follow. For three hops, 3 is just enough and -1 also reaches the
    // end; 2 fails at the third redirect with the 302 code and no body; 0 follows none and returns
    // the first 302 with its own body as a success.
    int limit;
    WebRequestResult result;
    long code;
    std::string error;
    std::string body;
  };
  // Three hops: /hop/3 -> /hop/2 -> /hop/1 -> /hop/0.
  const std::vector<Case> cases = {
      {3, WebRequestResult::Success, 200, "", "landed"},
      {-1, WebRequestResult::Success, 200, "", "landed"},
      {2, WebRequestResult::ConnectionError, 302, "Redirect limit exceeded", ""},
      {0, WebRequestResult::Success, 302, "", "moved"},
  };
  Serve([&](httplib::Server& s) {
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("landed", "text/plain");
        return;
      }
      // Counts down by one per hop, so /hop/3 needs three redirects to reach /hop/0.
      res.set_redirect("/hop/" + std::to_string(left - 1));
      res.set_content("moved", "text/plain");
    });
  });
  for (const Case& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit));
    auto request = WebRequest::Get(server_.Url("/hop/3"));
    request->SetRedirectLimit(c.limit);
    SendAndWait(request);
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_EQ(request->ResponseCode(), c.code);
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_EQ(request->ResponseText(), c.body);
  }
}

TEST_F(WebRequestTest, AbortStopsATransferInFlight) {
  Serve([&](httplib::Server& s) {
    s.Get("/silent", [this](const httplib::Request&, httplib::Response&) { server_.WaitUntilReleased(); });
  });
  const std::size_t before = WebRequest::InFlight();
  auto request = WebRequest::Get(server_.Url("/silent"));
  request->Send();
  // One round gets the transfer going, so the abort meets a request that is under way and still
  // unanswered.
  WebRequest::PollAllWait(50);
  ASSERT_FALSE(request->IsDone());
  request->Abort();
  // Abort settles the result and takes the transfer out of the count at once, without another
  // poll.
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(WebRequest::InFlight(), before);
  // A later poll must not overwrite the outcome that Abort has set.
  WebRequest::PollAll();
  EXPECT_EQ(request->Error(), "Request aborted");
}

TEST_F(WebRequestTest, AbortBeforeSendMeansItIsNeverSent) {
  Serve([&](httplib::Server& s) { s.Get("/hello", Answer("hi")); });
  LogCapture log;
  auto request = WebRequest::Get(server_.Url("/hello"));
  request->Abort();
  // After an abort this counts as a repeated Send: it logs an error, leaves the result as it was
  // and contacts no server.
  request->Send();
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_TRUE(log.ContainsError("Send() called again"));
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(WebRequestTest, DroppedRequestRunsToItsEndAndIsFreed) {
  Serve([&](httplib::Server& s) { s.Post("/event", Answer("ok")); });
  std::weak_ptr<WebRequest> weak;
  {
    auto request = WebRequest::Create("POST", server_.Url("/event"));
    request->SetBody("fire and forget");
    request->Send();
    // The weak pointer lets the test see the request being freed without keeping it alive; the
    // only strong reference held here ends with this block.
    weak = request;
  }
  // Polls until the object is gone, not until it is done, as no handle is left to ask.
  for (int i = 0; i < kMaxPolls && !weak.expired(); ++i) WebRequest::PollAllWait(50);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(OnlyRequest().body, "fire and forget");
}

TEST_F(WebRequestTest, HeaderWithALineBreakIsRefused) {
  Serve([&](httplib::Server& s) { s.Get("/hello", Answer("hi")); });
  LogCapture log;
  auto request = WebRequest::Get(server_.Url("/hello"));
  // Sent as it stands, the line break would end this header and start a second one, X-Injected.
  request->SetRequestHeader("X-Note", "a\r\nX-Injected: 1");
  request->SetRequestHeader("X-Bad\nName", "v");
  SendAndWait(request);
  // A refused header is left out, and the request itself still goes through.
  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  const RecordedRequest seen = OnlyRequest();
  EXPECT_EQ(seen.Header("X-Note"), std::nullopt);
  EXPECT_EQ(seen.Header("X-Injected"), std::nullopt);
  EXPECT_TRUE(log.ContainsError("refused a request header"));
  // The log reports the refusal without repeating the refused value.
  EXPECT_FALSE(log.Contains("X-Injected"));
}

}  // namespace
}  // namespace engine
