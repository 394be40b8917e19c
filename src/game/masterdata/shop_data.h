#pragma once
// The shop's data holder.

namespace game {

/// Holder of the shop's data; it has no fields and no lookups yet, and nothing reads it.
class ShopData {};

}  // namespace game
