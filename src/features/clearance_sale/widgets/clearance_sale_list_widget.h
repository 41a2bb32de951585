#pragma once
#include <QList>
#include <QWidget>

class CarouselWidget;
class ClearanceTitleRowWidget;
class ProductController;

// The home's clearance section: the clearance products of all shops in a looping
// carousel of product cards under the section's title. A placeholder until the first
// list comes; nothing at all (no title either) for a list without products.
class ClearanceListWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Shown { placeholder, nothing, products };
    static constexpr int kCarouselHeight = 320;

    explicit ClearanceListWidget(QWidget *parent = nullptr);

    Shown shown() const { return m_shown; }
    QWidget *placeholder() const { return m_placeholder; }
    ClearanceTitleRowWidget *titleRow() const { return m_title; }
    CarouselWidget *carousel() const { return m_carousel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void applySize();

    ProductController *m_controller;
    Shown m_shown = Shown::placeholder;
    QWidget *m_placeholder;
    QWidget *m_content;
    ClearanceTitleRowWidget *m_title;
    CarouselWidget *m_carousel;
    QList<qint64> m_shownIds;
};
