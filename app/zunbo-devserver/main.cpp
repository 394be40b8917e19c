// zunbo-devserver: the SDK's REST server for a person to run, on SQLite or PostgreSQL.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "devserver/program/dev_server_program.h"

int main(int argc, char** argv) {
  // SIGINT and SIGTERM are taken by sigwait below, not by a handler, so no serving thread is
  // interrupted and the server stops in order.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return devserver::DevServerProgram::Main(args, std::cout, std::cerr, [&stop_signals] {
    int received = 0;
    sigwait(&stop_signals, &received);
  });
}
