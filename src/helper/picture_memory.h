#pragma once
#include <QImage>

// Where a kept picture's pixels live. Decoded on worker threads, pictures came from those
// threads' heaps (glibc gives each thread's allocations an arena of their own) and stayed
// there while a cache or a view held them. Freed, they left holes that the next pictures,
// of other sizes, rarely fitted, and those heaps kept growing with every round of new
// pictures: the memory was free but never went back to the system. In a mapping of their
// own the pixels go back the moment the last copy of the picture is gone.
namespace PictureMemory {

// Below this a picture stays in the heap: its hole is reused by the many small blocks of
// the run, and a page of its own would waste up to 4 KB of it.
inline constexpr qsizetype ownMappingFrom = 32 * 1024;

// `image` with the same pixels and metadata, kept in a mapping of its own that goes back
// to the system with its last copy; smaller pictures, and any picture where the system has
// no such mappings, come back as they are.
QImage apart(const QImage &image);

// Whether `image`'s pixels are in a mapping of their own (for tests).
bool isApart(const QImage &image);

} // namespace PictureMemory
