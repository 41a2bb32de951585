#pragma once
#include <QList>
#include <QWidget>

class CustomButton;
class PriceRangeSlider;
class QLabel;
class QToolButton;
class SearchProductController;

// One sort option of the sort sheet: its title and a radio mark at its end. Only the
// mark reacts to a tap; the controller's choice moves the mark.
class FilterItemWidget final : public QWidget
{
    Q_OBJECT
public:
    FilterItemWidget(const QString &title, int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QToolButton *mark() const { return m_mark; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    int m_index;
    bool m_chosen = false;
    QLabel *m_title;
    QToolButton *m_mark;
};

// The sheet behind the sort button of the search results: a price range and the five
// sorts. "apply" runs page 1 of the search again with them and with the ticks of the
// filter dialog; "clear" takes the sort back to the first option and drops its badge.
class SearchFilterBottomSheet final : public QWidget
{
    Q_OBJECT
public:
    // The slider's usual top; a result dearer than that widens it.
    static constexpr double kSliderTop = 1000000.0;
    static constexpr double kStep = 1000.0;
    // The slider's top for a range ending at `end`.
    static double sliderTopFor(double end);

    explicit SearchFilterBottomSheet(QWidget *parent = nullptr);

    PriceRangeSlider *slider() const { return m_slider; }
    QLabel *rangeLabel() const { return m_range; }
    QList<FilterItemWidget *> items() const { return m_items; }
    CustomButton *clearButton() const { return m_clear; }
    CustomButton *applyButton() const { return m_apply; }
    double shownStart() const { return m_start; }
    double shownEnd() const { return m_end; }

    void apply();
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void showRange();
    void retranslate();
    void closeSheet();

    SearchProductController *m_controller;
    double m_start;
    double m_end;
    QLabel *m_title;
    QLabel *m_range;
    PriceRangeSlider *m_slider;
    QLabel *m_sortTitle;
    QList<FilterItemWidget *> m_items;
    CustomButton *m_clear;
    CustomButton *m_apply;
};
