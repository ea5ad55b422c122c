#include "core/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace tessaly {
namespace {

// Debian 12's C library headers predate the kernel's synchronous collapse into a huge page
// (Linux 6.1); an older kernel refuses the advice and the buffer stays in small pages.
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kSmallPage = 4096;
// Below this a buffer's page faults are too few to be worth a system call.
constexpr std::size_t kLargeBuffer = 256 * 1024;
// The C library's bookkeeping in a block it maps on its own: the size word before the block
// and the rounding of the mapping, which together stay under this. A request of this much less
// than whole huge pages is mapped as exactly those pages.
constexpr std::size_t kAllocatorOverhead = 32;

std::uintptr_t RoundDown(std::uintptr_t address, std::uintptr_t page) {
  return address & ~(page - 1);
}

std::uintptr_t RoundUp(std::uintptr_t address, std::uintptr_t page) {
  return RoundDown(address + page - 1, page);
}

}  // namespace

std::size_t LargeAllocationSize(std::size_t bytes) {
  if (bytes < kLargeBuffer) return bytes;
  return RoundUp(bytes + kAllocatorOverhead, kHugePage) - kAllocatorOverhead;
}

void MapLargeBlocksOnTheirOwn() {
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBuffer));
}

void PrepareLargeBuffer(void* data, std::size_t reserved, std::size_t used) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // A block of LargeAllocationSize begins just after a huge-page boundary, behind the
  // allocator's few bytes, and ends just before one: its first and last huge pages count as
  // its own. The advice covers no more than those bytes of the same mapping besides.
  const std::uintptr_t firstHuge = RoundUp(start - std::min(start, kAllocatorOverhead), kHugePage);
  const std::uintptr_t lastHuge = RoundDown(start + reserved + kAllocatorOverhead, kHugePage);
  if (firstHuge < lastHuge) {
    ::madvise(reinterpret_cast<void*>(firstHuge), lastHuge - firstHuge, MADV_HUGEPAGE);
    // The allocator wrote its size word into the first huge page before the advice, so the
    // kernel already holds that page's range in small pages and would go on filling it with
    // them; collapsing it now makes it one huge page before the buffer is written.
    if (firstHuge < start) {
      ::madvise(reinterpret_cast<void*>(firstHuge), kHugePage, MADV_COLLAPSE);
    }
  }
  used = std::min(used, reserved);
  if (used < kLargeBuffer) return;
  // The pages at either end may hold other blocks of the allocator as well; mapping them
  // early changes nothing for those.
  const std::uintptr_t first = RoundDown(start, kSmallPage);
  const std::uintptr_t last = RoundUp(start + used, kSmallPage);
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace tessaly
