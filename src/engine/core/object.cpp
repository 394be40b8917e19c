#include "engine/core/object.h"

#include <limits>
#include <vector>

namespace engine {
namespace life_table {

const std::uint32_t* generations = nullptr;

namespace {

// The slots of the table and the free ones. Left alive at exit: objects held by statics may be
// destroyed after any other static would be.
struct Table {
  std::vector<std::uint32_t> generation;
  std::vector<std::uint32_t> free;
};

Table& Slots() {
  static Table& table = *new Table;  // NOLINT(cppcoreguidelines-owning-memory): see above
  return table;
}

}  // namespace
}  // namespace life_table

Object::Object() {
  auto& table = life_table::Slots();
  std::uint32_t slot = 0;
  if (!table.free.empty()) {
    slot = table.free.back();
    table.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(table.generation.size());
    table.generation.push_back(0);
    life_table::generations = table.generation.data();
  }
  token_ = engine::LifeToken(slot, ++table.generation[slot]);
}

Object::~Object() {
  auto& table = life_table::Slots();
  std::uint32_t& generation = table.generation[token_.slot_];
  // A slot whose generations are used up is retired rather than counting round to a generation
  // an old token still holds.
  if (generation == std::numeric_limits<std::uint32_t>::max()) {
    generation = 0;
    return;
  }
  ++generation;
  table.free.push_back(token_.slot_);
}

}  // namespace engine
