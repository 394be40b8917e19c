#include "game/model/charactor.h"

#include "game/common/helper.h"
#include "game/model/army.h"

namespace game {

Charactor::Charactor() : Charactor(false) {}

Charactor::Charactor(bool isBase) : _isBase(isBase), id(Helper::GetUID()) {}

// The attacker is taken by value on purpose: a hit can end the battle, and the events that fire
// then may release the caller's own reference (a unit view's model) while the hit still reads it.
void Charactor::CauseDamage(std::shared_ptr<Army> /*army*/) {}  // NOLINT(performance-unnecessary-value-param)

bool Charactor::TakeHit(const std::shared_ptr<Army>& attacker) {
  if (!attacker || _Hp.Value() <= 0) return false;  // a dead model takes no further hits
  _Hp = _Hp.Value() - attacker->atk;
  onBehurt.Invoke(attacker);
  return _Hp.Value() <= 0;
}

}  // namespace game
