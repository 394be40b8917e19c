#pragma once
// The user segments the Tapjoy service targets offers by.
namespace platform {

enum class TapjoyUserSegment { Unknown = -1, NonPayer = 0, Payer = 1, VIP = 2 };

}  // namespace platform
