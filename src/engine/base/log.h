#pragma once
// Plain-text log lines, informational or error, to stderr and to any number of sinks.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(const std::string& text);
  static void Error(const std::string& text);
  /// Adds a sink; returns the id to remove it with.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Turns the stderr copy on or off (tests silence it).
  static void SetEchoToStderr(bool on);

 private:
  static void Write(LogLevel level, const std::string& text);
};

/// Collects every line logged while it lives; for tests and tools.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some line contains the text.
  [[nodiscard]] bool Contains(const std::string& text) const;
  [[nodiscard]] bool ContainsError(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
