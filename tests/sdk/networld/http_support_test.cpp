/*
 * Sends requests through ZunboHttpSupport to test servers and checks the record the caller gets
 * against what the server received and what the log and analytics kept. A test first scripts the
 * server, the clock or the configuration, then sends, then counts requests. LogIn goes through the
 * same server, so its own login request is part of the counts that follow it. The subjects are the
 * login that a refused or expired token sets off, the limits on repeating, the error texts, the
 * masking of secrets, and the connectivity probe.
 */
#include "sdk/networld/zunbo_http_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/raw_http_capture.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using engine::Json;
using ::testing::HasSubstr;
using ::testing::Not;
using Http = ZunboConstants::Http;

// TEST_P cases run on both servers and reach the current one through backend(). TEST_F cases take
// no parameter and use server(), whose scripted answers (statuses, held paths, endless bodies)
// they depend on.
class HttpSupportTest : public support::ZunboSdkBothServersTest {
 protected:
  // The 30 seconds given to Await limit the test's own wait, while timeout goes to the request
  // itself. A test that passes a timeout of 1 therefore sees the request's own timeout record and
  // not a failed wait.
  WebRequest Send(const std::string& path, const std::string& method = "GET", const std::string& body = "",
                  int timeout = Http::DefaultTimeout) {
    return Await(ZunboHttpSupport::SendRequest(path, method, body, timeout), 30);
  }
  // Turns each recorded event into one string, so a single vector comparison covers the names, the
  // parameters and the order of the events.
  std::vector<std::string> EventTexts(const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& event : analytics().EventsNamed(name)) texts.push_back(event.ToString());
    return texts;
  }
};

TEST_P(HttpSupportTest, GetBeforeLoginSendsNoBodyJsonTypeAndBareBearerOnTheWire) {
  support::RawHttpCapture wire;
  // The address has to point at the capture before the send, because the test reads the raw bytes
  // that arrive there.
  http().domain = wire.BaseUrl();

  const WebRequest record = Send(Http::Money);

  EXPECT_EQ(record.result, kSuccess);
  ASSERT_TRUE(wire.Complete());
  EXPECT_THAT(wire.Raw(), ::testing::StartsWith("GET /api/v1/user/money HTTP/1.1\r\n"));
  EXPECT_THAT(wire.Raw(), ::testing::EndsWith("\r\n\r\n"));  // zero body bytes
  // A GET without a body may leave this header out or state a length of zero; both mean the same
  // in HTTP, so both are accepted.
  EXPECT_THAT(wire.HeaderLine("Content-Length"), ::testing::AnyOf("", "Content-Length: 0"));
  EXPECT_EQ(wire.HeaderLine("Content-Type"), "Content-Type: application/json");
  // With no token yet, the header is still sent and ends right after the space that follows
  // Bearer.
  EXPECT_EQ(wire.HeaderLine("Authorization"), "Authorization: Bearer ");
}

TEST_P(HttpSupportTest, UnauthorizedBeforeLoginLeadsToOneLoginAndARepeatWithTheToken) {
  const WebRequest record = Send(Http::Info);

  EXPECT_EQ(record.result, kSuccess);
  const auto requests = backend().Requests();
  // The three are the refused request, the login it set off, and the repeat. A second login or a
  // further repeat would change this count.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, Http::Info);
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(requests[1].path, Http::Login);
  EXPECT_EQ(requests[2].path, Http::Info);
  EXPECT_EQ(requests[2].Header("Authorization"), "Bearer " + ZunboHttpSupport::Token());
  EXPECT_FALSE(ZunboHttpSupport::Token().empty());
}

TEST_F(HttpSupportTest, UnauthorizedAnswerLogsInOnceAndRepeatsTheRequest) {
  LogIn();
  const std::string first_token = ZunboHttpSupport::Token();
  // Only the next money request is refused, so the repeat after the login gets a normal answer.
  server().UnauthorizeNext(1, Http::Money);

  const WebRequest record = Send(Http::Money);

  EXPECT_EQ(record.result, kSuccess);
  EXPECT_THAT(record.text, HasSubstr("\"isSuccess\":true"));
  // One login comes from LogIn above and the other from the 401.
  EXPECT_EQ(server().Count(Http::Login), 2);
  const auto money = server().RequestsTo(Http::Money);
  ASSERT_EQ(money.size(), 2u);
  EXPECT_EQ(money[0].Header("Authorization"), "Bearer " + first_token);
  EXPECT_EQ(money[1].Header("Authorization"), "Bearer " + ZunboHttpSupport::Token());
  // The login request comes between the refused request and its repeat.
  const auto all = server().Requests();
  // The whole list is login, money, login, money, so index 2 holds the second login.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].path, Http::Login);
}

TEST_F(HttpSupportTest, TokenTheServerNoLongerAcceptsIsReplacedByOneLogin) {
  LogIn();
  // Two hours ahead is past the life of the token. JwtUtility keeps the normal time, so the client
  // still sends the old token and learns of the expiry only from the 401; hence two money requests
  // below.
  const std::int64_t later = JwtUtility::Now() + 2 * 3600;
  server().SetClock([later] { return later; });  // the server sees the token as expired, the client does not

  const WebRequest record = Send(Http::Money);

  EXPECT_EQ(record.result, kSuccess);
  EXPECT_EQ(server().Count(Http::Login), 2);
  EXPECT_EQ(server().Count(Http::Money), 2);
}

TEST_F(HttpSupportTest, ThreeUnauthorizedAnswersInARowReachTheCallerAsFailure) {
  LogIn();
  // 100 refusals are far more than the client will use up, so it is the client's own limit that
  // ends the exchange.
  server().UnauthorizeNext(100, Http::Money);
  engine::LogCapture log;

  const WebRequest record = Send(Http::Money);

  EXPECT_EQ(record.result, kProtocolError);
  EXPECT_EQ(record.responseCode, 401);
  EXPECT_EQ(record.error, "HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(server().Count(Http::Money), ZunboHttpSupport::kMaxUnauthorizedAnswers);
  // The first 1 is the login from LogIn. Each refused answer but the last leads to another login,
  // so a limit of three gives three money requests and 1 + 3 - 1 = 3 logins.
  EXPECT_EQ(server().Count(Http::Login), 1 + ZunboHttpSupport::kMaxUnauthorizedAnswers - 1);
  // The log line joins the error text and the address with no separator between them.
  EXPECT_TRUE(log.ContainsError("Error: HTTP/1.1 401 Unauthorized" + server().BaseUrl() + Http::Money));
}

TEST_F(HttpSupportTest, LoginRefusedWith401IsNotRetried) {
  // A 401 to the login itself must not set off another login, or a refused account would keep
  // logging in. One request and a failed result are expected.
  server().SetStatus(Http::Login, 401);
  const auto result = Await(ZunboLoginSupport::LoginUser());
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.code, "HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(server().Count(Http::Login), 1);
}

TEST_F(HttpSupportTest, TimeoutIsLoggedAsRequestTimeoutAndFails) {
  // The server keeps the money answer back, so the one-second timeout of the request is what ends
  // it.
  server().HoldPath(Http::Money);
  engine::LogCapture log;

  const WebRequest record = Send(Http::Money, "GET", "", 1);

  EXPECT_EQ(record.result, kConnectionError);
  EXPECT_EQ(record.error, "Request timeout");
  EXPECT_TRUE(log.ContainsError("Error: Request timeout"));
  // A timeout is logged without the address, unlike the other errors, which have it directly after
  // the error text.
  EXPECT_FALSE(log.ContainsError("Error: Request timeout" + server().BaseUrl()));
}

TEST_F(HttpSupportTest, OtherErrorsLogTheErrorTextFollowedByTheFullUrl) {
  struct Case {
    const char* name;
    // Being a function, the arrangement runs when its case starts and not while the table is
    // built, so the changed server status belongs to the case that needs it.
    std::function<std::string()> arrange;  // returns the base URL to use
    int outcome;
  };
  const std::vector<Case> cases = {
      {"server error",
       [&] {
         server().SetStatus(Http::Money, 500);
         return server().BaseUrl();
       },
       kProtocolError},
      {"connection refused",
       [] { return "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort()); },
       kConnectionError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http().domain = c.arrange();
    engine::LogCapture log;
    const WebRequest record = Send(Http::Money);
    EXPECT_EQ(record.result, c.outcome);
    EXPECT_FALSE(record.error.empty());
    // The body of a failed answer is not passed on; the caller has only the error text to go by.
    EXPECT_EQ(record.text, "");
    EXPECT_TRUE(log.ContainsError("Error: " + record.error + http().domain + Http::Money));
  }
}

TEST_F(HttpSupportTest, EveryRequestOnTheWireLeavesNetworkEvents) {
  StartAnalytics();
  LogIn();
  server().SetStatus(Http::Money, 500);
  (void)Send(Http::Money);
  Frames(2);

  const std::string base = server().BaseUrl();
  // A success leaves one event with its address. A failure leaves two: one with the address and
  // one with the error text. One login and one failed request thus give three.
  EXPECT_EQ(EventTexts("Network"),
            (std::vector<std::string>{"Network {Success=\"Url: " + base + Http::Login + "\"}",
                                      "Network {Error=\"Url: " + base + Http::Money + "\"}",
                                      "Network {Error=\"Error: HTTP/1.1 500 Internal Server Error\"}"}));
}

TEST_P(HttpSupportTest, OfflineAnswerArrivesOneFrameLaterForTheBarePath) {
  config().isFakeServer = true;
  std::optional<WebRequest> answer;
  // Both callbacks store into the same variable, so an answer is noticed whichever of them is
  // called; the result field then tells success from failure.
  ZunboHttpSupport::SendRequest(
      Http::Login, "POST", R"({"deviceId":"d","gamePackageId":"p"})", [&](WebRequest r) { answer = r; },
      [&](WebRequest r) { answer = r; }, Http::DefaultTimeout);
  // Even an answer made up locally must not arrive inside the SendRequest call, so that callers
  // see the same order of events as with a real server.
  EXPECT_FALSE(answer.has_value());
  Frames(1);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, kSuccess);
  // The offline server only knows bare paths: an answer means no base URL was put in front.
  EXPECT_THAT(answer->text, HasSubstr("LOGIN_SUCCESS"));
  EXPECT_TRUE(backend().Requests().empty());
  StartAnalytics();
  EXPECT_TRUE(analytics().EventsNamed("Network").empty());
}

TEST_P(HttpSupportTest, InactiveComponentAnswersWithAFailureInsteadOfNever) {
  // With its object inactive the component still has to call back. Otherwise Send would use up its
  // whole wait and the caller would have no record to act on.
  http().gameObject()->SetActive(false);
  const WebRequest record = Send(Http::Money);
  EXPECT_EQ(record.result, kConnectionError);
  EXPECT_FALSE(record.error.empty());
  EXPECT_TRUE(backend().Requests().empty());
}

TEST_F(HttpSupportTest, ExpiredTokenIsReplacedByALoginBeforeTheRequest) {
  LogIn();
  const std::int64_t later = JwtUtility::Now() + 2 * 3600;
  // The client's clock moves too, so the expiry is seen before anything is sent. That is the
  // difference from the test where only the server's clock moves and a 401 is needed.
  JwtUtility::SetNowSource([later] { return later; });
  server().SetClock([later] { return later; });  // the fresh token must be valid at that time too
  engine::LogCapture log;

  const WebRequest record = Send(Http::Money);

  EXPECT_EQ(record.result, kSuccess);
  EXPECT_TRUE(log.Contains("Token Expired"));
  const auto all = server().Requests();
  // Login, login, money: the money request goes out once, with the fresh token, and no refused
  // attempt comes before it.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].path, Http::Login);
  EXPECT_EQ(all[2].path, Http::Money);
  EXPECT_FALSE(JwtUtility::IsTokenExpired(ZunboHttpSupport::Token()));
}

TEST_P(HttpSupportTest, DebugLogOfBodiesNeverShowsTheToken) {
  config().isDebugMode = true;
  engine::LogCapture log;
  LogIn();
  const std::string token = ZunboHttpSupport::Token();
  ASSERT_FALSE(token.empty());
  // Shows that a login body was logged at all. Without this check the test would also pass if
  // debug logging wrote no bodies.
  bool logged_body = false;
  for (const auto& line : log.lines()) {
    EXPECT_THAT(line.text, Not(HasSubstr(token)));
    logged_body = logged_body || line.text.find("\"accessToken\":\"***\"") != std::string::npos;
  }
  EXPECT_TRUE(logged_body);
}

TEST_F(HttpSupportTest, DebugLogOfAHugeTokenIsMaskedNotACrash) {
  config().isDebugMode = true;
  const std::string token = JwtUtility::EncodeJwt(
      Json{{"exp", JwtUtility::Now() + 3600}, {"pad", std::string(20 << 10, 'p')}}, "k");
  server().SetLoginAccessToken(token);
  engine::LogCapture log;

  LogIn();

  // Masking touches only the logged text; the stored token stays complete.
  EXPECT_EQ(ZunboHttpSupport::Token(), token);
  EXPECT_TRUE(log.Contains("\"accessToken\":\"***\""));
  for (const auto& line : log.lines()) EXPECT_LT(line.text.size(), 1024u);
}

TEST_F(HttpSupportTest, EndlessAnswerFailsAtTheBodyLimit) {
  // The body never ends, so the request can finish only by reaching the size limit, and what was
  // read until then is dropped from the record.
  server().SetEndlessBody(Http::Info);
  engine::LogCapture log;

  const WebRequest record = Send(Http::Info);

  const std::string error = engine::WebRequest::BodyTooLargeError(engine::WebRequest::kDefaultMaxBodyBytes);
  EXPECT_EQ(record.result, kDataProcessingError);
  EXPECT_EQ(record.error, error);
  EXPECT_EQ(record.text, "");
  EXPECT_TRUE(log.ContainsError("Error: " + error + server().BaseUrl() + Http::Info));
  // The result made from this record carries the same error text on to callers.
  EXPECT_EQ(ZunboResultRequest::FromWebRequest(record).message, error);
}

TEST_F(HttpSupportTest, StateChangingRequestsFollowNoRedirect) {
  struct Case {
    const char* method;
    int sends;
    int result;
  };
  // The PUT is sent once and ends as a protocol error, while the GET is sent again after the
  // redirect and succeeds.
  const std::vector<Case> cases = {{"PUT", 1, kProtocolError}, {"GET", 2, kSuccess}};
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The server carries out the change first and then answers 307, once. Following the redirect
    // with a PUT could apply the same change a second time.
    server().ApplyThenAnswer(Http::Money, 307, 1);
    // The count is taken per method just before the send, so the earlier case does not enter into
    // the difference.
    const int before = server().Count(Http::Money, c.method);

    const WebRequest record = Send(Http::Money, c.method, std::string(c.method) == "PUT" ? R"({"money":5})" : "");

    EXPECT_EQ(server().Count(Http::Money, c.method) - before, c.sends);
    EXPECT_EQ(record.result, c.result);
    if (c.result != kSuccess) {
      EXPECT_EQ(record.error, "HTTP/1.1 307 Temporary Redirect: redirects are not followed for PUT requests");
    }
  }
  // The PUT set the money to 5 before its redirect answer, so the change stands although the
  // caller was told of a failure.
  EXPECT_EQ(server().Accounts().at(0).money, 5);
}

TEST_F(HttpSupportTest, MoneyChangeAppliedBeforeA401IsCreditedOnce) {
  LogIn();
  ZunboUser* user = ZunboLoginSupport::User();
  // The first change of 5 is credited and then answered with 401. After the login it is sent again
  // with the same key, and the server must not credit it twice: 5, still 5, then 5 + 3 = 8 in
  // three sends.
  server().ApplyThenAnswer(Http::Money, 401, 1);

  EXPECT_TRUE(Await(user->AddMoneyAsync(5)).isSuccess);
  EXPECT_TRUE(Await(user->AddMoneyAsync(3)).isSuccess);

  const auto sends = server().RequestsTo(Http::Money, "PUT");
  ASSERT_EQ(sends.size(), 3u);
  // A missing header reads as an empty string, which the length check on the first key then
  // catches.
  const auto key = [&](std::size_t i) { return sends[i].Header(ZunboHttpSupport::kIdempotencyKeyHeader).value_or(""); };
  EXPECT_EQ(key(0).size(), 36u);
  EXPECT_EQ(key(1), key(0));  // the re-send after the fresh login is the same operation
  EXPECT_NE(key(2), key(0));  // the next change is a new one
  EXPECT_EQ(server().Accounts().at(0).money, 8);
  EXPECT_EQ(user->StoredMoney(), 8);
}

TEST_F(HttpSupportTest, CredentialsInTheAddressNeverReachLogsOrAnalytics) {
  StartAnalytics();
  // Cuts the scheme off the base address and puts it back with a user name and password before the
  // host, so the request still reaches the same server.
  http().domain = "http://player:s3cret@" + server().BaseUrl().substr(std::string("http://").size());
  server().SetStatus(Http::Money, 500);
  engine::LogCapture log;

  (void)Send(Http::Money);
  Frames(2);

  EXPECT_EQ(server().Count(Http::Money), 1);  // the request still went out to that address
  EXPECT_TRUE(log.ContainsError(server().BaseUrl() + Http::Money));
  for (const auto& line : log.lines()) EXPECT_THAT(line.text, Not(HasSubstr("s3cret")));
  const auto events = EventTexts("Network");
  // The loop below would pass on an empty list, and front() needs at least one element.
  ASSERT_FALSE(events.empty());
  for (const auto& event : events) EXPECT_THAT(event, Not(HasSubstr("s3cret")));
  EXPECT_THAT(events.front(), HasSubstr("Url: " + server().BaseUrl() + Http::Money));
}

TEST_F(HttpSupportTest, ConnectivityProbeReportsWhetherTheAddressAnswers) {
  struct Case {
    std::string probe;
    bool expected;
  };
  const std::vector<Case> cases = {
      {server().BaseUrl() + support::ZunboTestServer::kHealthPath, true},
      {"http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort()) + "/", false},
      {"", true},  // no probe configured: nothing says the connection is gone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.probe);
    config().connectivityProbeUrl = c.probe;
    EXPECT_EQ(Await(http().CheckInternetConnection()), c.expected);
  }
  // Only the first case reaches the server, and it does so with HEAD. The empty address must send
  // nothing.
  EXPECT_EQ(server().RequestsTo(support::ZunboTestServer::kHealthPath, "HEAD").size(), 1u);
}

TEST_P(HttpSupportTest, ConnectivityWatcherFiresOnEachChange) {
  int lost = 0, regained = 0;
  http().onInternetDisconnected = [&] { ++lost; };
  http().onInternetConnected = [&] { ++regained; };
  // Nothing listens on this port, so every probe fails until the address is changed below.
  config().connectivityProbeUrl = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort()) + "/";
  http().StartCoroutine(http().CheckInternet());

  ASSERT_TRUE(driver().RunUntil([&] { return lost == 1; }, 2));
  EXPECT_FALSE(http().isInternetConnected);
  RunFor(6);  // a second failed round changes nothing
  // The callbacks report a change of state and not each failed probe, so the count stays at one.
  EXPECT_EQ(lost, 1);

  // The watcher is already running when the address changes, so it has to read the configuration
  // anew for a later round.
  config().connectivityProbeUrl = backend().BaseUrl() + support::ZunboTestServer::kHealthPath;
  ASSERT_TRUE(driver().RunUntil([&] { return regained == 1; }, 7));
  EXPECT_TRUE(http().isInternetConnected);
  EXPECT_EQ(lost, 1);
}

// GoogleTest runs parameterised cases only once the suite is instantiated, which happens here for
// the TEST_P cases above.
SDK_SUITE_ON_BOTH_SERVERS(HttpSupportTest);

}  // namespace
}  // namespace zunbo
