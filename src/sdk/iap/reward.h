#pragma once
// What one shop product grants.
namespace zunbo {

struct Reward {
  int Coin = 0;  // "coin"
  int Gem = 0;   // "gem"
};

}  // namespace zunbo
