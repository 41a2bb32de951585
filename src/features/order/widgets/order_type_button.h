#pragma once
#include "common/basewidget/cached_face.h"

#include <QAbstractButton>
#include <QStaticText>

class OrderController;

// One status tab of the order list: a pill 35 high with its label in bold, filled with
// the primary colour while its tab is selected and with a faint wash of it otherwise.
// A tap selects its tab (the list shows its placeholder while the tab's first page
// loads).
class OrderTypeButton final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kHeight = 35;

    // `textKey` is the label's translation key; `index` the tab (0 to 2).
    OrderTypeButton(const char *textKey, int index, OrderController *orders, QWidget *parent = nullptr);

    int index() const { return m_index; }
    bool isSelected() const;
    QColor fillColor() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const char *m_textKey;
    int m_index;
    OrderController *m_orders;
    // What the last paint drew, kept for the next: the list repaints its tabs at every
    // step of a scroll, and the pill and the laid-out label only change with the tab.
    HeldRoundedFace m_face;
    QStaticText m_label;
    QString m_labelText;
    int m_labelWidth = -1;
};
