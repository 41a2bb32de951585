#pragma once
#include <QFrame>
#include <QWidget>

class CategoryController;
class CustomImageWidget;
class QLabel;
class QScrollArea;
class QStackedWidget;
class TitleRowWidget;
struct CategoryModel;

// The strip's loading placeholder: four tiles in a row, 100 high.
class CategoryShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryShimmerWidget(QWidget *parent = nullptr);
};

// One category of the home strip: its picture in a square of side t, its name under it.
class CategoryWidget final : public QFrame
{
    Q_OBJECT
public:
    CategoryWidget(const CategoryModel &category, int index, int length, int windowWidth, QWidget *parent = nullptr);

    // The picture's side on a window `width` wide: width / 6.5, at most 136.
    static qreal tileSize(int width);
    // Pictures are fitted whole from desktop widths on, cropped below.
    static bool fitsWhole(int width);

    // The lines the name takes at the tile's width (one or two: a longer name is drawn
    // smaller), and the lines its box is given: the strip gives every tile the most any
    // of its names takes, so that the names line up.
    int nameLines() const { return m_nameLines; }
    void setNameLines(int lines);
    // The height of `lines` lines of the names' font.
    static int namesHeight(const QFont &font, int lines);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_name;
    int m_nameLines = 2;
};

// The home screens' category strip: a title row whose "view all" opens the browser
// (only with a list), then one tile per category.
class CategoryListWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryListWidget(bool isHomePage, QWidget *parent = nullptr);

    // The strip's height on a window `width` wide, in a language read right to left or
    // not, with the small font size after text scaling; the strip stands no higher than
    // its tiles need and kMostRoomUnderNames besides.
    static qreal stripHeight(int width, bool rightToLeft, qreal scaledSmallFont);
    // Under the tiles, for the horizontal scroll bar of a strip wider than the page.
    static constexpr int kScrollBarRoom = 8;
    // The most room the strip leaves under the tiles' names beyond what they need.
    static constexpr int kMostRoomUnderNames = 10;
    // Before the first tile and after the last: the title row's own inset.
    static constexpr int kRowInset = 15;

    TitleRowWidget *titleRow() const { return m_title; }
    QWidget *shownView() const;
    CategoryShimmerWidget *shimmer() const { return m_shimmer; }
    // The title row's view-all: opens the browser, only with a list.
    void viewAll();
    QScrollArea *tiles() const { return m_area; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    // The strip as high as its tiles with names of `lines` lines (two while loading).
    void fitStrip(int lines);

    CategoryController *m_categories;
    TitleRowWidget *m_title;
    QStackedWidget *m_stack;
    CategoryShimmerWidget *m_shimmer;
    QScrollArea *m_area;
    QWidget *m_row;
};
