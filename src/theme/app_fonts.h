#pragma once
#include <QFont>
#include <QStringList>

// The program's text font: "Cairo" from the assets, else the Noto families that
// Debian installs (they carry the Arabic glyphs too).
class AppFonts final
{
public:
    // Reads the system's font configuration (its files and its font cache, several
    // milliseconds) on a thread of its own, so that it is ready when the first font is
    // registered or matched. Called once, first thing; loadApplicationFonts() waits for it.
    static void prepareSystemFonts();
    // Registers every ":/assets/fonts/*.ttf" once; later calls do nothing. Returns the
    // families that were registered.
    static QStringList loadApplicationFonts();
    // The first of "Cairo", "Noto Sans Arabic", "Noto Sans" that is available.
    static QString family();
    // The family with its fall-backs, for glyphs a family lacks.
    static QStringList families();
    static QFont font(int pixelSize);
};
