#pragma once
#include <QString>

// The kind of a digital product's sample file, which decides how its preview shows it.
enum class PreviewType { pdf, image, video, audio, others };

// "PreviewType." followed by the kind's name.
inline QString previewTypeText(PreviewType type)
{
    switch (type) {
    case PreviewType::pdf:
        return QStringLiteral("PreviewType.pdf");
    case PreviewType::image:
        return QStringLiteral("PreviewType.image");
    case PreviewType::video:
        return QStringLiteral("PreviewType.video");
    case PreviewType::audio:
        return QStringLiteral("PreviewType.audio");
    case PreviewType::others:
        break;
    }
    return QStringLiteral("PreviewType.others");
}
