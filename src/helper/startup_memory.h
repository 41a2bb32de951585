#pragma once
#include <cstddef>

// Memory for the start-up, made ready in one go. Under a hypervisor the first touch of
// each fresh page traps to the host, some 15 µs a page here: the start-up's heap, grown
// a page at a time, cost tens of milliseconds before the first frame. Asking the kernel
// to map the pages in one call costs about a microsecond a page, and runs on a thread
// of its own.
namespace StartupMemory {

// Grows the heap by `bytes` and has its pages mapped on a background thread. Until
// release(), freed memory stays with the heap and large blocks (the window's buffer,
// decoded pictures) come from it too. Does nothing where the system cannot do this.
void prepare(std::size_t bytes);

// Back to the allocator's usual trimming; what the start-up left unused goes back to
// the system, and from then on every large block (256 KB and more) is a mapping of its
// own that goes back to the system when it is freed.
void release();

} // namespace StartupMemory
