#pragma once
// A TCP port of 127.0.0.1 that nothing listened on a moment ago, for a server a test starts as
// another process (which binds it next; a race with another program shows as a bind failure,
// worth one retry on a new port).

namespace support {

/// The port, or 0 when no socket could be bound.
[[nodiscard]] int FreeLoopbackPort();

}  // namespace support
