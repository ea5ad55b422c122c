// Huge-page backing for the few large buffers of a conversion, which would otherwise take one
// page fault per 4 KiB on their first touch.
#pragma once

#include <cstddef>

namespace tessaly {

// Prepares a large buffer that is not written yet: asks the kernel to back the whole 2 MiB
// pages of the first `reserved` bytes with huge pages, and to map the first `used` bytes at
// once, which the caller is sure to write. Either way a 10 MiB buffer costs a handful of
// page faults instead of thousands. Both are advice: a system without huge pages or without
// mapping in advance leaves the buffer as it is.
void PrepareLargeBuffer(void* data, std::size_t reserved, std::size_t used);

// Reserves room for `count` elements and prepares it, `used` of them sure to be written.
template <typename Container>
void ReserveLarge(Container& container, std::size_t count, std::size_t used) {
  container.reserve(count);
  constexpr std::size_t kElement = sizeof *container.data();
  PrepareLargeBuffer(container.data(), container.capacity() * kElement, used * kElement);
}

}  // namespace tessaly
