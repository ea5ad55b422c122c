// Huge-page backing for the few large buffers of a conversion, which would otherwise take one
// page fault per 4 KiB on their first touch.
#pragma once

#include <cstddef>

namespace tessaly {

// Asks the kernel to back the whole 2 MiB pages inside the range with huge pages when they
// are first touched, so that a 10 MiB buffer costs a handful of faults instead of thousands.
// Only worth calling before the buffer is written; a range without a whole huge page in it,
// or a system without them, is left as it is.
void AdviseHugePages(void* data, std::size_t size);

// Reserves room for `count` elements and advises huge pages for the room, before any of it
// is touched.
template <typename Container>
void ReserveLarge(Container& container, std::size_t count) {
  container.reserve(count);
  AdviseHugePages(container.data(), container.capacity() * sizeof *container.data());
}

}  // namespace tessaly
