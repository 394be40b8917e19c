#pragma once
// Backs the heap with huge pages where the system allows it. A battle's objects (components,
// transforms, routines, animation entries) lie scattered over a large heap; with small pages a
// frame that walks over them misses the address cache at almost every object, and the misses
// grow faster than the number of objects.
#include <cstdint>

namespace engine {

/// Asks the system for transparent huge pages over the heap's main area, and over each part it
/// grows by. Changes no address and no allocation, only how the pages are backed; does nothing
/// where the system or the allocator does not support it.
class HugePageHeap {
 public:
  /// Advises the part of the heap grown since the last call (the first call sets the allocator
  /// to grow in steps of a few huge pages). Cheap when the heap has not grown: one comparison.
  static void Advise();

  /// Bytes of the heap advised so far (0 where unsupported).
  [[nodiscard]] static std::uintptr_t AdvisedBytes();
};

}  // namespace engine
