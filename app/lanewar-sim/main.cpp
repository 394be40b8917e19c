// lanewar-sim: plays whole battles of the game headless, many times faster than real time.
#include <iostream>
#include <string>
#include <vector>

#include "game/sim/battle_simulator.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return game::BattleSimulator::Main(args, std::cout, std::cerr);
}
