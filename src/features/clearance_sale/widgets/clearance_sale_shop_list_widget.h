#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <chrono>

class CarouselWidget;
class ClearanceSaleWidget;
class ClearanceTitleRowWidget;
class ShopController;

// The shop overview's clearance section: the open shop's clearance products as an
// auto-playing, looping carousel of clearance cards under the section's title, over a
// band across the width. Every page change, by hand or by itself, selects the new
// page's card. A placeholder until the first list comes; nothing for a list without
// products.
class ClearanceShopListWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Shown { placeholder, nothing, products };
    static constexpr int kBandHeight = 150;
    static constexpr qreal kPageFraction = 0.86;
    static constexpr qreal kPageAspectRatio = 2.5;

    // `isHomePage` is not read (the overview always passes false).
    explicit ClearanceShopListWidget(QString sellerId, bool isHomePage = false, QWidget *parent = nullptr);

    Shown shown() const { return m_shown; }
    QWidget *placeholder() const { return m_placeholder; }
    ClearanceTitleRowWidget *titleRow() const { return m_title; }
    CarouselWidget *carousel() const { return m_carousel; }
    // The cards in view, from the first position to the last.
    QList<ClearanceSaleWidget *> cards() const;
    // The band's colour: the theme's on-secondary colour.
    QColor bandColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void applySize();
    void followSelection();

    QString m_sellerId;
    ShopController *m_controller;
    Shown m_shown = Shown::placeholder;
    QWidget *m_placeholder;
    QWidget *m_content;
    ClearanceTitleRowWidget *m_title;
    CarouselWidget *m_carousel;
    QList<qint64> m_shownIds;
};
