#pragma once
#include <QWidget>

class FeaturedDealController;
class FeaturedDealsListWidget;
class FlashDealController;
class FlashDealsListWidget;
class QLabel;
class TitleRowWidget;

// The flash deal on the home: until the deal arrives, the list's loading placeholder;
// a deal without products, nothing; otherwise the flash title row with the time left
// (its arrow opens the deal's screen), a line that urges to hurry, and the carousel.
// The countdown redraws each second on its own; the section redraws only when the
// deal changes.
//
// The default home writes the title in capitals; the Aster home leaves 15 around the
// carousel; the Fashion home's line is its own, in the primary colour.
class HomeFlashDealSection final : public QWidget
{
    Q_OBJECT
public:
    enum class Look { defaultHome, aster, fashion };

    explicit HomeFlashDealSection(QWidget *parent = nullptr) : HomeFlashDealSection(Look::defaultHome, parent) {}
    explicit HomeFlashDealSection(Look look, QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    QLabel *caption() const { return m_caption; }
    FlashDealsListWidget *list() const { return m_list; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void applyTexts();

    QString titleText() const;

    Look m_look;
    FlashDealController *m_controller;
    TitleRowWidget *m_title;
    QLabel *m_caption;
    FlashDealsListWidget *m_list;
};

// The featured deals on the home: the list's loading placeholder until they arrive,
// nothing for none, otherwise a tinted band behind the title row (its link opens the
// featured-deal screen) and the carousel.
class HomeFeaturedDealSection final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeFeaturedDealSection(QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    FeaturedDealsListWidget *list() const { return m_list; }
    // True while the band and title are drawn (the list has deals).
    bool showsBand() const { return m_showBand; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    FeaturedDealController *m_controller;
    TitleRowWidget *m_title;
    FeaturedDealsListWidget *m_list;
    bool m_showBand = false;
};
