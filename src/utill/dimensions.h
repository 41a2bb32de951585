#pragma once

// Font sizes in logical pixels. The column (tablet or not) is chosen once, at the
// first use, from the width of the program's window, and kept for the rest of the
// run: a later resize does not change the sizes. Phone and desktop widths share the
// smaller column.
class Dimensions final
{
public:
    static int fontSizeExtraSmall() { return tabletColumn() ? 14 : 10; }
    static int fontSizeSmall() { return tabletColumn() ? 16 : 12; }
    static int fontSizeDefault() { return tabletColumn() ? 18 : 14; }
    static int fontSizeLarge() { return tabletColumn() ? 22 : 16; }
    static int fontSizeExtraLarge() { return tabletColumn() ? 26 : 18; }
    static int fontSizeOverLarge() { return tabletColumn() ? 28 : 24; }

    // Forgets the chosen column so that the next use chooses again; for tests that
    // start the program at different widths in one process.
    static void resetForTesting();

private:
    static bool tabletColumn();
};
