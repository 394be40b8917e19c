/*
 * Checks a web address and starts the desktop's opener on it without waiting. Open first collects
 * finished children, then asks Refusal, then calls the launcher, which is Spawn unless another was
 * given. Started process ids stay in children_ until a later Reap finds them ended.
 */
#include "render/overlay/browser_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;  // NOLINT(readability-redundant-declaration): posix_spawnp passes it on

namespace render {
namespace {

/// The longest address handed to the browser.
constexpr std::size_t kMaxUrlLength = 8192;

}  // namespace

BrowserOpener::BrowserOpener() : launcher_(Spawn) {}

// Does not block: a child still running is left to carry on.
BrowserOpener::~BrowserOpener() { Reap(); }

std::string BrowserOpener::Refusal(const std::string& url) {
  if (url.empty()) return "no address";
  if (url.size() > kMaxUrlLength) return "an address longer than " + std::to_string(kMaxUrlLength) + " characters";
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) return "not an http:// or https:// address";
  const std::size_t host = url.find("://") + 3;
  if (host >= url.size() || url[host] == '/') return "an address without a host";
  for (const char c : url) {
    // As a signed char, bytes from 0x80 up would be negative and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return "an address with spaces or control characters";
  }
  return {};
}

engine::Result<pid_t> BrowserOpener::Open(const std::string& url) {
  Reap();
  if (std::string why = Refusal(url); !why.empty()) return engine::Result<pid_t>::Fail(why);
  auto started = launcher_({"xdg-open", url});
  if (started) children_.push_back(started.value());
  return started;
}

engine::Result<pid_t> BrowserOpener::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return engine::Result<pid_t>::Fail("nothing to start");
  // posix_spawnp takes writable char pointers, so they point into these copies, which must not
  // change until the call returns.
  std::vector<std::string> copies = argv;
  std::vector<char*> args;
  args.reserve(copies.size() + 1);
  for (std::string& arg : copies) args.push_back(arg.data());
  // The argument array has to end with a null pointer.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return engine::Result<pid_t>::Fail("cannot start " + argv[0] + ": " + std::strerror(failed));
  return engine::Result<pid_t>::Ok(pid);
}

void BrowserOpener::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // 0 means still running, so that child stays listed.
    return waitpid(pid, &status, WNOHANG) != 0;  // ended (or no longer ours)
  });
}

}  // namespace render
