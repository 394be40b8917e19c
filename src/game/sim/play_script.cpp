/*
 * Turns the text of a play script into a list of checked steps without running any of them. Load
 * reads the file and hands its text to Parse, which cuts it into lines, strips comments and
 * blanks, and passes what is left to ParseLine. That function picks the action by the first word
 * and checks the rest with small helpers that return nothing for bad input. The first bad line
 * fails the whole script, so a caller gets either all the steps or one message with the source and
 * line number.
 */
#include "game/sim/play_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/io/text_file.h"

namespace game {
namespace {

// The carriage return is included so that files with CRLF line ends parse alike. The newline is
// absent because Parse splits on it.
constexpr std::string_view kSpaces = " \t\r";

// Text of nothing but blanks gives an empty view. For " ab " the first and last kept positions are
// 1 and 2, so the length is 2 - 1 + 1 = 2.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

/// The line without its comment: a `#` at the start or after a space or tab begins one.
std::string_view WithoutComment(std::string_view line) {
  // "click Level#2" stays whole, while "click Level #2" is cut to "click Level ". The test for i
  // == 0 comes first so that line[i - 1] is not read before the start.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

/// Splits off the first word; `rest` gets what follows it, trimmed.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  // With no blank in the text, npos is lowered to the size, so the whole text is the word and
  // `rest` is empty. "pay 50" splits at 3 into "pay" and "50". The text must come trimmed, as a
  // leading blank would give an empty word.
  const std::size_t end = std::min(text.find_first_of(kSpaces), text.size());
  rest = Trim(text.substr(end));
  return text.substr(0, end);
}

/// A plain decimal ("2", "0.5", ".25"): digits with at most one point, no sign or exponent.
std::optional<double> Decimal(std::string_view text) {
  if (text.empty() || text == ".") return std::nullopt;
  if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
  // Checked before the conversion because from_chars also takes a minus sign, an exponent and
  // words such as "inf".
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
    return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Compares with the names SimOptions gives, so scripts use the same spelling as its PolicyName.
std::optional<SimPolicy> Policy(std::string_view name) {
  for (SimPolicy policy : {SimPolicy::Idle, SimPolicy::Cheapest, SimPolicy::Greedy, SimPolicy::Random})
    if (name == SimOptions::PolicyName(policy)) return policy;
  return std::nullopt;
}

/// A whole number from 0 to `max` in plain digits (no sign, no spaces), or nothing.
std::optional<int> Whole(std::string_view text, int max) {
  // At most nine digits, so the largest value, 999999999, fits a 32-bit int. Leading zeros count
  // towards the nine: "007" is 7, but ten digits are refused whatever their value.
  if (text.empty() || text.size() > 9) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

/// The index of `word` in `words`, or nothing.
template <std::size_t N>
std::optional<std::size_t> WordIndex(const char* const (&words)[N], std::string_view word) {
  // Comparing with a string_view compares characters; two plain pointers would compare addresses.
  const auto* found = std::find(std::begin(words), std::end(words), word);
  if (found == std::end(words)) return std::nullopt;
  return static_cast<std::size_t>(found - std::begin(words));
}

/// The rest of an `offerwall` line.
engine::Result<ScriptStep> ParseOfferwall(ScriptStep step, std::string_view rest) {
  using R = engine::Result<ScriptStep>;
  step.action = ScriptAction::Offerwall;
  std::string_view amount;
  const std::string_view word = FirstWord(rest, amount);
  // A word too many, as in "ready 5", matches no branch and ends in the general error below. A
  // bare "pay" reaches Whole with an empty amount and is refused there.
  if (word == "ready" && amount.empty()) {
    step.offerwall = OfferwallBehaviour::Ready;
  } else if (word == "no-content" && amount.empty()) {
    step.offerwall = OfferwallBehaviour::NoContent;
  } else if (word == "pay") {
    const std::optional<int> gems = Whole(amount, PlayScript::kMaxOfferwallGems);
    if (!gems)
      return R::Fail("offerwall pay needs a whole number of gems from 0 to " +
                     std::to_string(PlayScript::kMaxOfferwallGems) + ", not \"" + std::string(amount) + "\"");
    step.offerwall = OfferwallBehaviour::Pay;
    step.gems = *gems;
  } else {
    return R::Fail("offerwall needs ready, no-content or pay GEMS, not \"" + step.text + "\"");
  }
  return R::Ok(std::move(step));
}

bool EndsWithPng(std::string_view file) {
  // A bare ".png" has no name before the ending and is refused.
  if (file.size() <= 4) return false;
  std::string tail(file.substr(file.size() - 4));
  // Works on a copy, so "A.PNG" passes and the step keeps its spelling. The unsigned char matters
  // because tolower is undefined for negative values other than EOF.
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

/// Reads one action from a line holding something; why not when it is not a valid action.
engine::Result<ScriptStep> ParseLine(std::string_view line) {
  using R = engine::Result<ScriptStep>;
  std::string_view rest;
  const std::string_view verb = FirstWord(line, rest);
  ScriptStep step;
  // Stored before the action is known: it is the label for click, the file for shot, and what the
  // error messages quote.
  step.text = std::string(rest);
  if (verb == "wait") {
    step.action = ScriptAction::Wait;
    const std::optional<double> seconds = Decimal(rest);
    // The bounds differ: 0 is refused, 3600 is accepted.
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
    const auto found = WordIndex(PlayScript::kAdsBehaviours, rest);
    if (!found) return R::Fail("ads needs ready, no-fill, fail-show or no-reward, not \"" + step.text + "\"");
    // The position in the word list is the enum value: "no-fill" is at 1, which is NoFill.
    // Reordering either the words or the enum alone would silently select the wrong behaviour; the
    // store words below depend on the same match.
    step.ads = static_cast<AdsBehaviour>(*found);
  } else if (verb == "store") {
    step.action = ScriptAction::Store;
    const auto found = WordIndex(PlayScript::kStoreBehaviours, rest);
    if (!found)
      return R::Fail("store needs deliver, cancel, decline, duplicate, defer or settle, not \"" + step.text + "\"");
    step.store = static_cast<StoreBehaviour>(*found);
  } else if (verb == "offerwall") {
    return ParseOfferwall(std::move(step), rest);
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
    // Drops the kind, so "expect text Not now" keeps "Not now" with its inner space.
    step.text = std::string(what);
    if (kind == "screen") {
      step.action = ScriptAction::ExpectScreen;
      if (std::find(std::begin(PlayScript::kScreens), std::end(PlayScript::kScreens), what) ==
          std::end(PlayScript::kScreens))
        return R::Fail("expect screen needs login, home, battle, shop, upgrade or research, not \"" + step.text + "\"");
    } else if (kind == "popup") {
      step.action = ScriptAction::ExpectPopup;
      // Only the form is checked: one word without blanks. An identifier that no popup has still
      // parses.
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
                   "\" (wait, click, back, network, ads, store, offerwall, play, shot, expect screen|popup|text)");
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
    case ScriptAction::Store: return "store";
    case ScriptAction::Offerwall: return "offerwall";
    case ScriptAction::Play: return "play";
    case ScriptAction::Shot: return "shot";
    case ScriptAction::ExpectScreen: return "expect screen";
    case ScriptAction::ExpectPopup: return "expect popup";
    case ScriptAction::ExpectText: return "expect text";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

engine::Result<PlayScript> PlayScript::Parse(std::string_view text, const std::string& source) {
  using R = engine::Result<PlayScript>;
  PlayScript script;
  script.source_ = source;
  int number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Counted before blank lines are skipped, so messages give the line number an editor shows.
    ++number;
    // A last line without a newline ends at the text's size. In "back\nwait 2" the second line
    // ends at 11, pos becomes 12, and the loop stops.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = Trim(WithoutComment(text.substr(pos, end - pos)));
    pos = end + 1;
    if (line.empty()) continue;
    // The comment is already cut off, so a NUL byte inside one is accepted.
    if (line.find('\0') != std::string_view::npos)
      return R::Fail(source + ":" + std::to_string(number) + ": a NUL byte");
    auto step = ParseLine(line);
    if (!step) return R::Fail(source + ":" + std::to_string(number) + ": " + step.error());
    // ParseLine does not know where its line stands, so the number is added here.
    step.value().line = number;
    script.steps_.push_back(std::move(step.value()));
  }
  return R::Ok(std::move(script));
}

// A read error has no line number; errors from Parse pass through unchanged.
engine::Result<PlayScript> PlayScript::Load(const std::filesystem::path& file) {
  auto text = engine::TextFile::Read(file);
  if (!text) return engine::Result<PlayScript>::Fail(file.string() + ": cannot read the script: " + text.error());
  return Parse(text.value(), file.string());
}

}  // namespace game
