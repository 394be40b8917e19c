// g++ 12 destroys a lambda temporary twice when it appears inside a co_await or co_yield
// expression and captures something with a destructor (a shared_ptr, a string, a function):
// a use-after-free that shows up as random crashes. This check walks the sources and refuses
// such lambdas; bind the lambda to a named local first and pass that instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Capture items that copy nothing with a destructor: by reference, or the object pointer.
bool HarmlessCapture(std::string item) {
  item.erase(0, item.find_first_not_of(" \t\n"));
  item.erase(item.find_last_not_of(" \t\n") + 1);
  return item.empty() || item[0] == '&' || item == "this";
}

// Finds lambdas with a by-value capture inside each co_await / co_yield statement.
std::vector<std::string> Offences(const std::string& text) {
  std::vector<std::string> found;
  static const std::regex keyword(R"(\bco_(await|yield)\b)");
  static const std::regex lambda(R"(\[([^\[\]]*)\]\s*(\([^()]*\)\s*)?(mutable\s*)?(->\s*[\w:<> ]+\s*)?\{)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), keyword); it != std::sregex_iterator(); ++it) {
    const std::size_t start = static_cast<std::size_t>(it->position());
    const std::size_t end = text.find(';', start);
    const std::string statement = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (auto l = std::sregex_iterator(statement.begin(), statement.end(), lambda); l != std::sregex_iterator(); ++l) {
      std::stringstream captures((*l)[1].str());
      std::string item;
      while (std::getline(captures, item, ',')) {
        if (!HarmlessCapture(item)) {
          const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(start), '\n');
          found.push_back("line " + std::to_string(line) + ": " + statement.substr(0, 100));
          break;
        }
      }
    }
  }
  return found;
}

}  // namespace

TEST(CoroutineCaptureLint, FindsAByValueCaptureInsideAnAwait) {
  EXPECT_EQ(Offences("co_await WaitUntilAsync([request] { return request->IsDone(); });").size(), 1u);
  EXPECT_EQ(Offences("co_yield WaitUntil{[a, &b]() mutable { return a; }};").size(), 1u);
  EXPECT_TRUE(Offences("co_await WaitUntilAsync([this] { return done_; });").empty());
  EXPECT_TRUE(Offences("co_await WaitUntilAsync([&] { return done; });").empty());
  EXPECT_TRUE(Offences("auto ready = [r] { return r->IsDone(); };\nco_await WaitUntilAsync(ready);").empty());
}

TEST(CoroutineCaptureLint, NoSourceFilePutsACopyingLambdaInsideAnAwait) {
  std::vector<std::string> problems;
  for (const char* folder : {"src", "app", "tests", "bench"}) {
    const fs::path root = fs::path(LANEWAR_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      if (entry.path().filename() == "coroutine_capture_lint_test.cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream ss;
      ss << in.rdbuf();
      for (const auto& o : Offences(ss.str())) problems.push_back(entry.path().string() + " " + o);
    }
  }
  std::string report;
  for (const auto& p : problems) report += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << "lambdas capturing by value inside co_await/co_yield (g++ 12 destroys them twice; "
                                   "bind the lambda to a named local first):"
                                << report;
}
