#include "helper/picture_memory.h"

#include <QColorSpace>

#if defined(__linux__)
#include <sys/mman.h>

#include <cstring>

namespace {

// The mapping's length is written before the pixels, which start on a boundary as
// aligned as the allocator's: the cleanup is handed the mapping's start alone.
constexpr qsizetype kHeader = 64;

void unmapPicture(void *base)
{
    qsizetype length = 0;
    std::memcpy(&length, base, sizeof length);
    munmap(base, size_t(length));
}

} // namespace

QImage PictureMemory::apart(const QImage &image)
{
    if (image.isNull() || image.sizeInBytes() < ownMappingFrom)
        return image;
    const qsizetype length = kHeader + image.sizeInBytes();
    // Mapped in one call rather than a page fault at a time while the pixels are copied.
    void *base = mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                      -1, 0);
    if (base == MAP_FAILED)
        return image;
    std::memcpy(base, &length, sizeof length);
    uchar *pixels = static_cast<uchar *>(base) + kHeader;
    std::memcpy(pixels, image.constBits(), size_t(image.sizeInBytes()));
    QImage kept(pixels, image.width(), image.height(), image.bytesPerLine(), image.format(), &unmapPicture, base);
    if (!image.colorTable().isEmpty())
        kept.setColorTable(image.colorTable());
    kept.setColorSpace(image.colorSpace());
    kept.setDevicePixelRatio(image.devicePixelRatio());
    kept.setDotsPerMeterX(image.dotsPerMeterX());
    kept.setDotsPerMeterY(image.dotsPerMeterY());
    kept.setOffset(image.offset());
    for (const QString &key : image.textKeys())
        kept.setText(key, image.text(key));
    return kept;
}

bool PictureMemory::isApart(const QImage &image)
{
    if (image.isNull())
        return false;
    const auto bits = reinterpret_cast<quintptr>(image.constBits());
    const quintptr base = bits - quintptr(kHeader);
    if (base % 4096 != 0)
        return false;
    // The mapping starts with its own length, and reaches past the picture's last byte.
    qsizetype length = 0;
    std::memcpy(&length, reinterpret_cast<const void *>(base), sizeof length);
    return length == kHeader + image.sizeInBytes();
}

#else

QImage PictureMemory::apart(const QImage &image)
{
    return image;
}

bool PictureMemory::isApart(const QImage &)
{
    return false;
}

#endif
