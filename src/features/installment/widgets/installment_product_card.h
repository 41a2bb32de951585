#pragma once
#include "common/models/installment_preview.h"
#include "helper/money.h"

#include <QWidget>
#include <optional>

class InstallmentAmountLabel;
class QLabel;

// The instalment offer for a price: the monthly amount over the months and, in full,
// the cash price, the instalment total, the markup and the backend's note. Given a base
// price it shows the offer recomputed for it (the add-to-cart sheet's total for the
// chosen quantity); otherwise the offer as the backend made it. An offer that is not
// available draws nothing.
class InstallmentProductCard final : public QWidget
{
    Q_OBJECT
public:
    InstallmentProductCard(const InstallmentPreview &preview, std::optional<Money> basePrice, bool isCompact,
                           QWidget *parent = nullptr);

    // A new price for the same offer (the sheet's quantity changed).
    void setBasePrice(std::optional<Money> basePrice);
    // What the card shows: the offer, recomputed when a base price is given.
    const InstallmentPreview &shown() const { return m_shown; }
    bool drawsOffer() const { return m_preview.available; }
    bool isCompact() const { return m_compact; }

    QLabel *titleLabel() const { return m_title; }
    InstallmentAmountLabel *monthlyLabel() const { return m_monthly; }
    QLabel *monthsLabel() const { return m_months; }
    // Full cards only; none on a compact one.
    QLabel *cashPriceLabel() const { return m_cashPrice; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *noteLabel() const { return m_note; }
    // None when the caption is missing or blank.
    QLabel *captionLabel() const { return m_caption; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void fill();

    InstallmentPreview m_preview;
    InstallmentPreview m_shown;
    std::optional<Money> m_basePrice;
    bool m_compact;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    InstallmentAmountLabel *m_monthly = nullptr;
    QLabel *m_months = nullptr;
    QLabel *m_cashPrice = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_caption = nullptr;
};
