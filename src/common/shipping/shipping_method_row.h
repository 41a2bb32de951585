#pragma once
#include "common/models/shipping_method_model.h"

#include <QAbstractButton>

// One offered shipping method: its mark (a green check on the chosen row, an empty
// circle on the others), "title (Duration duration)" and its cost at the end. The title
// is the shop's text and keeps its own direction; the cost is never cut, the title is.
class ShippingMethodRow final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ShippingMethodRow(const ShippingMethodModel &method, QWidget *parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    // The chosen row is tinted with the primary colour besides its mark.
    void setTintWhenChosen(bool tint);
    // "title (Duration duration)"; the words around the duration stay as the shop writes them.
    QString methodText() const { return m_text; }
    static QString textOf(const ShippingMethodModel &method);
    QString costText() const { return m_cost; }

    QSize sizeHint() const override;
    // As narrow as the mark, a little of the title and the whole cost.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QString m_cost;
    bool m_chosen = false;
    bool m_tint = false;
};
