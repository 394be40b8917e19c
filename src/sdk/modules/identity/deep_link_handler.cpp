/*
 * Takes a referral id out of incoming links and hands it to the login code. The launch address and
 * later link events both go through HandleDeepLink, which parses the query and stores the id in
 * ZunboLoginSupport. If the player is already logged in, it also starts the linking task without
 * waiting for it. Start and OnDestroy pair the event subscription through the `subscribed_` flag.
 */
#include "sdk/modules/identity/deep_link_handler.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/app/application.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/networld/zunbo_result_request.h"

namespace zunbo {
namespace {

// Adding and removing both build their delegate here, so the one removed names the same object and
// method as the one added.
engine::Delegate<void(const std::string&)> LinkHandler(DeepLinkHandler* handler) {
  return engine::Delegate<void(const std::string&)>(handler, &DeepLinkHandler::HandleDeepLink);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-unescapes; "+" stays "+". A "%" not followed by two hex digits stays as it is, and
// text whose escapes decode to bytes that are not UTF-8 is returned unchanged.
std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound keeps both digits inside the text: "%41" becomes "A", while a trailing "%4" is
    // copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexDigit(text[i + 1]);
      const int lo = HexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return engine::crypto::IsValidUtf8(out) ? out : text;
}

}  // namespace

bool DeepLinkHandler::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
  // Names that differ only in case are equivalent map keys, so a link with "MGUID=7" is found
  // under "mguid". The unsigned char parameters keep tolower defined for bytes above 127.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

void DeepLinkHandler::Awake() {
  if (!gameObject()->Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void DeepLinkHandler::Start() {
  if (const std::string launch = engine::Application::AbsoluteURL(); !launch.empty()) HandleDeepLink(launch);
  engine::Application::deepLinkActivated() += LinkHandler(this);
  subscribed_ = true;
}

void DeepLinkHandler::OnDestroy() {
  // OnDestroy may come without Start having run; the flag limits the removal to a subscription
  // that was made.
  if (subscribed_) engine::Application::deepLinkActivated() -= LinkHandler(this);
  subscribed_ = false;
}

void DeepLinkHandler::HandleDeepLink(const std::string& url) {
  engine::Log::Info("Deep Link URL: " + url);
  const QueryParams query = ParseQueryParams(url);
  auto it = query.find(kReferralParameter);
  if (it == query.end()) return;
  engine::Log::Info("MGUID: " + it->second);
  // The id must be stored before the task starts, because LinkUserApp receives no argument.
  // Without a login it simply stays stored.
  ZunboLoginSupport::UidReward = it->second;
  if (ZunboLoginSupport::IsLoggeds()) RunLinkUserApp().Forget();
}

DeepLinkHandler::QueryParams DeepLinkHandler::ParseQueryParams(const std::string& urlOrQuery) {
  QueryParams params;
  if (urlOrQuery.empty()) return params;
  std::string query = urlOrQuery;
  const auto mark = urlOrQuery.find('?');
  if (mark != std::string::npos && mark + 1 < urlOrQuery.size()) query = urlOrQuery.substr(mark + 1);

  std::size_t start = 0;
  // At the last piece `end` equals the size, so `start` becomes size + 1 and the loop ends.
  while (start <= query.size()) {
    const auto end = std::min(query.find('&', start), query.size());
    const std::string piece = query.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const auto eq = piece.find('=');
    // Unescaping comes after splitting, so escaped separators stay data: "a=1%262" gives "a" the
    // value "1&2".
    const std::string name = Unescape(piece.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : Unescape(piece.substr(eq + 1));
    params.emplace(name, value);  // keeps the first occurrence
  }
  return params;
}

engine::Task<> DeepLinkHandler::RunLinkUserApp() {
  std::string error;
  try {
    const ZunboResultRequest result = co_await ZunboLoginSupport::LinkUserApp();
    engine::Log::Info("result: " + result.ToString());
  } catch (const std::exception& e) {
    // The task is started with Forget, so the failure is caught and logged here instead of being
    // left to a caller.
    error = e.what();
  }
  if (!error.empty()) engine::Log::Error("Error: " + error);
}

}  // namespace zunbo
