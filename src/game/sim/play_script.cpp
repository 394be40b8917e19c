#include "game/sim/play_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/io/text_file.h"

namespace game {
namespace {

constexpr std::string_view kSpaces = " \t\r";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

/// The line without its comment: a `#` at the start or after a space or tab begins one.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

/// Splits off the first word; `rest` gets what follows it, trimmed.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  const std::size_t end = std::min(text.find_first_of(kSpaces), text.size());
  rest = Trim(text.substr(end));
  return text.substr(0, end);
}

/// A plain decimal ("2", "0.5", ".25"): digits with at most one point, no sign or exponent.
std::optional<double> Decimal(std::string_view text) {
  if (text.empty() || text == ".") return std::nullopt;
  if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
    return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<SimPolicy> Policy(std::string_view name) {
  for (SimPolicy policy : {SimPolicy::Idle, SimPolicy::Cheapest, SimPolicy::Greedy, SimPolicy::Random})
    if (name == SimOptions::PolicyName(policy)) return policy;
  return std::nullopt;
}

bool EndsWithPng(std::string_view file) {
  if (file.size() <= 4) return false;
  std::string tail(file.substr(file.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

/// Reads one action from a line holding something; why not when it is not a valid action.
engine::Result<ScriptStep> ParseLine(std::string_view line) {
  using R = engine::Result<ScriptStep>;
  std::string_view rest;
  const std::string_view verb = FirstWord(line, rest);
  ScriptStep step;
  step.text = std::string(rest);
  if (verb == "wait") {
    step.action = ScriptAction::Wait;
    const std::optional<double> seconds = Decimal(rest);
    if (!seconds || *seconds <= 0 || *seconds > PlayScript::kMaxWaitSeconds)
      return R::Fail("wait needs a decimal number of seconds above 0 and at most 3600, not \"" + step.text + "\"");
    step.seconds = *seconds;
  } else if (verb == "click") {
    step.action = ScriptAction::Click;
    if (rest.empty()) return R::Fail("click needs the label of a button");
  } else if (verb == "back") {
    step.action = ScriptAction::Back;
    if (!rest.empty()) return R::Fail("back takes nothing after it, not \"" + step.text + "\"");
  } else if (verb == "network") {
    step.action = ScriptAction::Network;
    if (rest != "on" && rest != "off") return R::Fail("network needs on or off, not \"" + step.text + "\"");
    step.on = rest == "on";
  } else if (verb == "ads") {
    step.action = ScriptAction::Ads;
    const auto* words = std::begin(PlayScript::kAdsBehaviours);
    const auto* found = std::find(words, std::end(PlayScript::kAdsBehaviours), rest);
    if (found == std::end(PlayScript::kAdsBehaviours))
      return R::Fail("ads needs ready, no-fill, fail-show or no-reward, not \"" + step.text + "\"");
    step.ads = static_cast<AdsBehaviour>(found - words);
  } else if (verb == "play") {
    step.action = ScriptAction::Play;
    const std::optional<SimPolicy> policy = Policy(rest);
    if (!policy) return R::Fail("play needs a policy: idle, cheapest, greedy or random, not \"" + step.text + "\"");
    step.policy = *policy;
  } else if (verb == "shot") {
    step.action = ScriptAction::Shot;
    if (!EndsWithPng(rest)) return R::Fail("shot needs a file name ending in .png, not \"" + step.text + "\"");
  } else if (verb == "expect") {
    std::string_view what;
    const std::string_view kind = FirstWord(rest, what);
    step.text = std::string(what);
    if (kind == "screen") {
      step.action = ScriptAction::ExpectScreen;
      if (std::find(std::begin(PlayScript::kScreens), std::end(PlayScript::kScreens), what) ==
          std::end(PlayScript::kScreens))
        return R::Fail("expect screen needs login, home, battle, shop, upgrade or research, not \"" + step.text + "\"");
    } else if (kind == "popup") {
      step.action = ScriptAction::ExpectPopup;
      if (what.empty() || what.find_first_of(kSpaces) != std::string_view::npos)
        return R::Fail("expect popup needs one popup identifier, not \"" + step.text + "\"");
    } else if (kind == "text") {
      step.action = ScriptAction::ExpectText;
      if (what.empty()) return R::Fail("expect text needs the text to look for");
    } else {
      return R::Fail("expect needs screen, popup or text, not \"" + std::string(kind) + "\"");
    }
  } else {
    return R::Fail("unknown action \"" + std::string(verb) +
                   "\" (wait, click, back, network, ads, play, shot, expect screen|popup|text)");
  }
  return R::Ok(std::move(step));
}

}  // namespace

const char* PlayScript::ActionName(ScriptAction action) {
  switch (action) {
    case ScriptAction::Wait: return "wait";
    case ScriptAction::Click: return "click";
    case ScriptAction::Back: return "back";
    case ScriptAction::Network: return "network";
    case ScriptAction::Ads: return "ads";
    case ScriptAction::Play: return "play";
    case ScriptAction::Shot: return "shot";
    case ScriptAction::ExpectScreen: return "expect screen";
    case ScriptAction::ExpectPopup: return "expect popup";
    case ScriptAction::ExpectText: return "expect text";
  }
  return "?";
}

engine::Result<PlayScript> PlayScript::Parse(std::string_view text, const std::string& source) {
  using R = engine::Result<PlayScript>;
  PlayScript script;
  script.source_ = source;
  int number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    ++number;
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = Trim(WithoutComment(text.substr(pos, end - pos)));
    pos = end + 1;
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos)
      return R::Fail(source + ":" + std::to_string(number) + ": a NUL byte");
    auto step = ParseLine(line);
    if (!step) return R::Fail(source + ":" + std::to_string(number) + ": " + step.error());
    step.value().line = number;
    script.steps_.push_back(std::move(step.value()));
  }
  return R::Ok(std::move(script));
}

engine::Result<PlayScript> PlayScript::Load(const std::filesystem::path& file) {
  auto text = engine::TextFile::Read(file);
  if (!text) return engine::Result<PlayScript>::Fail(file.string() + ": cannot read the script: " + text.error());
  return Parse(text.value(), file.string());
}

}  // namespace game
