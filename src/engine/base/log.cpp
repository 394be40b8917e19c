/*
 * Writes each line to stderr while the echo is on, then passes it to the registered sinks in the
 * order of their ids, all from one state shared by the process. A capture is one more sink,
 * registered for as long as its object lives.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace engine {
namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int next_id = 1;
  bool echo = true;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks[s.next_id] = std::move(sink);
  // The counter only rises, so a stale id does not remove a sink added later.
  return s.next_id++;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetEchoToStderr(bool on) { State().echo = on; }

void Log::Write(LogLevel level, const std::string& text) {
  auto& s = State();
  if (s.echo) std::cerr << (level == LogLevel::Error ? "[error] " : "[info] ") << text << '\n';
  // A sink may add or remove sinks; work on a copy of the list.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(LogLine{level, text});
}

// The sink holds this object's address, so the destructor has to remove it before the lines go
// away.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::ContainsError(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
  });
}

}  // namespace engine
