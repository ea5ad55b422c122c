// Huge-page backing for the few large buffers of a conversion, which would otherwise take one
// page fault per 4 KiB on their first touch. On a virtual machine a first touch of a small
// page can cost tens of microseconds, more than converting what it holds.
#pragma once

#include <cstddef>

namespace tessaly {

// Prepares a large buffer that is not written yet: asks the kernel to back the whole 2 MiB
// pages of the first `reserved` bytes with huge pages, and to map the first `used` bytes at
// once, which the caller is sure to write. Either way a 10 MiB buffer costs a handful of
// page faults instead of thousands. Both are advice: a system without huge pages or without
// mapping in advance leaves the buffer as it is.
void PrepareLargeBuffer(void* data, std::size_t reserved, std::size_t used);

// The size to ask the allocator for when `bytes` are needed: a large block grows to just fill
// whole 2 MiB pages, so that the allocator maps it on its own, the kernel places that mapping
// on a huge-page boundary, and all of it can be backed by huge pages: a 1 MiB buffer then costs
// one fault instead of 256. Small blocks are left as they are.
std::size_t LargeAllocationSize(std::size_t bytes);

// Has the allocator map every large block on its own, for the rest of the process. By default
// it raises that limit as large blocks are freed, so that from a batch's second input on the
// buffers come from a heap of small pages, which a worker thread's heap gives back to the
// system after each input: hundreds of page faults an input instead of a few huge pages.
void MapLargeBlocksOnTheirOwn();

// Reserves room for `count` elements and prepares it, `used` of them sure to be written.
template <typename Container>
void ReserveLarge(Container& container, std::size_t count, std::size_t used) {
  constexpr std::size_t kElement = sizeof *container.data();
  // A string allocates one element more than its capacity, for the terminating null.
  constexpr std::size_t kTerminator = requires { container.c_str(); } ? kElement : 0;
  const std::size_t bytes = LargeAllocationSize(count * kElement + kTerminator);
  container.reserve((bytes - kTerminator) / kElement);
  PrepareLargeBuffer(container.data(), container.capacity() * kElement + kTerminator,
                     used * kElement);
}

}  // namespace tessaly
