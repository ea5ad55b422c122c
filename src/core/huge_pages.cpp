#include "core/huge_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace tessaly {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kSmallPage = 4096;
// Below this a buffer's page faults are too few to be worth a system call.
constexpr std::size_t kLargeBuffer = 256 * 1024;

std::uintptr_t RoundDown(std::uintptr_t address, std::uintptr_t page) {
  return address & ~(page - 1);
}

std::uintptr_t RoundUp(std::uintptr_t address, std::uintptr_t page) {
  return RoundDown(address + page - 1, page);
}

}  // namespace

void PrepareLargeBuffer(void* data, std::size_t reserved, std::size_t used) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t firstHuge = RoundUp(start, kHugePage);
  const std::uintptr_t lastHuge = RoundDown(start + reserved, kHugePage);
  if (firstHuge < lastHuge) {
    ::madvise(reinterpret_cast<void*>(firstHuge), lastHuge - firstHuge, MADV_HUGEPAGE);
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
