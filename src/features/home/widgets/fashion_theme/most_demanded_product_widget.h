#pragma once
#include "features/home/domain/services/home_sources.h"

#include <QList>
#include <QWidget>

class CustomImageWidget;
class QLabel;

// One counter of the most-demanded product: a number over its name, in green, on a
// small card.
class MostDemandedReviewCard final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 65;
    static constexpr int kHeight = 50;
    static constexpr QRgb kGreen = 0xFF23CB60;

    MostDemandedReviewCard(const QString &value, const QString &label, QWidget *parent = nullptr);

    QLabel *valueLabel() const { return m_value; }
    QLabel *nameLabel() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_value;
    QLabel *m_label;
};

// The banner of the year's most-demanded product over a framed box with the caption
// and its four counters: reviews, orders, deliveries and wishes (an absent count is 0).
// Shows what the product controller holds; its owner places it only when there is a
// record.
class MostDemandedProductView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 108;
    static constexpr int kGap = 8;
    static constexpr QRgb kCaptionBlue = 0xFF8DBFF6;

    explicit MostDemandedProductView(QWidget *parent = nullptr);

    CustomImageWidget *banner() const { return m_banner; }
    QLabel *caption() const { return m_caption; }
    // From the start side: reviews, orders, deliveries, wishes.
    QList<MostDemandedReviewCard *> counters() const { return m_counters; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();
    void applyTexts();

    const HomeSources::Products &m_sources;
    CustomImageWidget *m_banner;
    QWidget *m_box;
    QLabel *m_caption;
    QWidget *m_counterRow;
    QList<MostDemandedReviewCard *> m_counters;
};
