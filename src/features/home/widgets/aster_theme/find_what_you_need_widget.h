#pragma once
#include "features/home/domain/services/home_sources.h"
#include "common/models/find_what_you_need_model.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QScrollArea>
#include <QWidget>
#include <optional>

class CarouselWidget;
class CustomImageWidget;
class ElidedLabel;
class FindWhatYouNeedShimmer;
class QLabel;
class QStackedLayout;

// One sub-category in a tile's strip: its icon over its name; a tap opens its products.
class FindWhatYouNeedStripItem final : public QWidget
{
    Q_OBJECT
public:
    FindWhatYouNeedStripItem(const Childes &child, int screenWidth, bool tablet, QWidget *parent = nullptr);

    // The icon's box for a screen width: 50 by 40 on tablets, else a square of a tenth
    // of the width, no higher than the strip leaves above the name.
    static QSize iconSizeFor(int screenWidth, bool tablet);
    // The widest the name may be: a seventh of the screen width.
    static int nameWidthFor(int screenWidth) { return screenWidth / 7; }

    CustomImageWidget *icon() const { return m_icon; }
    ElidedLabel *nameLabel() const { return m_name; }
    QString categoryId() const { return m_id; }

Q_SIGNALS:
    void tapped(const QString &id, const QString &name);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_id;
    QString m_nameText;
    CustomImageWidget *m_icon;
    ElidedLabel *m_name;
    bool m_pressed = false;
};

// The strip of a tile's sub-categories, 250 wide and 70 high, that scrolls sideways by
// a drag or a sideways wheel on its own (the carousel around it leaves it those).
class FindWhatYouNeedStrip final : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 70;

    explicit FindWhatYouNeedStrip(QWidget *parent = nullptr);

    void addItem(FindWhatYouNeedStripItem *item);
    QList<FindWhatYouNeedStripItem *> items() const { return m_items; }
    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_row;
    QList<FindWhatYouNeedStripItem *> m_items;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    int m_pressScroll = 0;
};

// One find-what-you-need tile: the category's name, its product count, the strip of
// its sub-categories and a forward arrow, on a light tint of the primary colour. A tap
// on the card opens the category's products, a tap on a strip item the sub-category's.
class FindWhatYouNeedCard final : public QFrame
{
    Q_OBJECT
public:
    FindWhatYouNeedCard(const FindWhatYouNeed &tile, int screenWidth, bool tablet, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *countLabel() const { return m_count; }
    FindWhatYouNeedStrip *strip() const { return m_strip; }
    QLabel *arrow() const { return m_arrow; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void open(const QString &id, const QString &name);
    void placeArrow();
    QString countText() const;

    QString m_id;
    QString m_nameText;
    qint64 m_productCount = 0;
    QLabel *m_name;
    QLabel *m_count;
    FindWhatYouNeedStrip *m_strip;
    QLabel *m_arrow;
    Qt::LayoutDirection m_arrowDirection = Qt::LeftToRight;
    bool m_pressed = false;
};

// The find-what-you-need section: a carousel of the backend's category tiles that
// turns by itself every 4 s and, after the last tile, goes back to the first. Its
// loading placeholder until the tiles first arrive; nothing when there are none.
class FindWhatYouNeedView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultHeight = 120;

    // `height`: the fixed height of the place the home gives the section, if any.
    explicit FindWhatYouNeedView(std::optional<int> height = std::nullopt, QWidget *parent = nullptr);

    CarouselWidget *carousel() const { return m_carousel; }
    FindWhatYouNeedShimmer *placeholder() const { return m_placeholder; }
    // The placeholder, the carousel or an empty widget.
    QWidget *shownView() const;
    int carouselHeight() const { return m_height.value_or(kDefaultHeight); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    int placeholderHeight() const;

    const HomeSources::Products &m_sources;
    std::optional<int> m_height;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    FindWhatYouNeedShimmer *m_placeholder;
    CarouselWidget *m_carousel;
    int m_builtForWidth = -1;
    bool m_builtForTablet = false;
};
