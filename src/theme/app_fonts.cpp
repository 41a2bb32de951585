#include "theme/app_fonts.h"
#include "theme/brand_colors.h"

#include <QDir>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>
#include <thread>
#include <utility>

namespace {
QStringList g_loaded;
bool g_didLoad = false;

// Held by pointer: a program that ends before the fonts are wanted (its options said
// so) must not meet a running thread's destructor among the static ones.
std::thread *g_systemFontsReader = nullptr;

void waitForSystemFonts()
{
    if (!g_systemFontsReader)
        return;
    g_systemFontsReader->join();
    delete std::exchange(g_systemFontsReader, nullptr);
}
} // namespace

void AppFonts::prepareSystemFonts()
{
    if (g_didLoad || g_systemFontsReader)
        return;
    // Qt's font database starts from the same configuration: it finds it loaded.
    g_systemFontsReader = new std::thread([] { FcInit(); });
}

QStringList AppFonts::loadApplicationFonts()
{
    if (g_didLoad)
        return g_loaded;
    g_didLoad = true;
    waitForSystemFonts();
    const QDir folder(QStringLiteral(":/assets/fonts"));
    const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!g_loaded.contains(family))
                g_loaded.append(family);
    }
    return g_loaded;
}

QStringList AppFonts::families()
{
    // Every styled widget asks, and listing the installed families walks all of them:
    // the answer cannot change once the program's own fonts are in.
    static const QStringList available = [] {
        loadApplicationFonts();
        const QStringList wanted{QString::fromLatin1(BrandColors::fontFamily), QStringLiteral("Noto Sans Arabic"),
                                 QStringLiteral("Noto Sans")};
        QStringList found;
        for (const QString &family : wanted)
            if (QFontDatabase::hasFamily(family))
                found.append(family);
        if (found.isEmpty())
            found.append(QFont().defaultFamily());
        return found;
    }();
    return available;
}

QString AppFonts::family()
{
    return families().constFirst();
}

QFont AppFonts::font(int pixelSize)
{
    QFont f;
    f.setFamilies(families());
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    return f;
}
