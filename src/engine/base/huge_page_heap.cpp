#include "engine/base/huge_page_heap.h"

#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

namespace engine {
namespace {

struct HeapState {
  bool started = false;
  bool supported = false;
  std::uintptr_t begin = 0;    // start of the heap's main area
  std::uintptr_t advised = 0;  // end of the part advised so far
};

HeapState& S() {
  static HeapState state;
  return state;
}

#if defined(__linux__) && defined(__GLIBC__)
constexpr std::uintptr_t kSmallPage = 4096;
constexpr int kGrowthStep = 32 << 20;  // grown ahead, so most of a grown part is untouched when advised

/// Start of the process's heap area, from the memory map; 0 when it cannot be read.
std::uintptr_t HeapBegin() {
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) return 0;
  char line[512];
  std::uintptr_t begin = 0;
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    if (std::strstr(line, "[heap]") == nullptr) continue;
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line, "%llx-%llx", &from, &to) == 2) begin = static_cast<std::uintptr_t>(from);
    break;
  }
  std::fclose(maps);
  return begin;
}
#endif

}  // namespace

void HugePageHeap::Advise() {
#if defined(__linux__) && defined(__GLIBC__)
  HeapState& s = S();
  if (!s.started) {
    s.started = true;
    mallopt(M_TOP_PAD, kGrowthStep);
    s.begin = HeapBegin();
    s.supported = s.begin != 0;
    s.advised = s.begin;
  }
  if (!s.supported) return;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (end < s.advised) s.advised = end;  // trimmed: what grows back is advised again
  if (end == s.advised) return;
  // Each growth of the heap is a new mapping the system joins to the advised one only when it
  // carries the same advice, so every grown part is advised as it comes.
  const std::uintptr_t from = s.advised & ~(kSmallPage - 1);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the page-aligned start of the grown part, as an address
  if (madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE) != 0) {
    s.supported = false;  // the kernel has no transparent huge pages: stop asking
    return;
  }
  s.advised = end;
#endif
}

std::uintptr_t HugePageHeap::AdvisedBytes() { return S().advised - S().begin; }

}  // namespace engine
