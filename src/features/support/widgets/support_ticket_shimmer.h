#pragma once
#include <QWidget>

class ShimmerBand;

// What the ticket list shows until its first list is held: ten cards of grey boxes
// under one moving band.
class SupportTicketShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCards = 10;
    explicit SupportTicketShimmer(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
