#pragma once
#include "features/checkout/checkout_routes.h"

#include <QWidget>

class CustomButton;
class QLabel;

// The result dialog after an order is placed or a gateway payment ends: the same
// picture for every outcome, the title in bold (two lines at most), the description,
// and "ok", which closes it. The caller's texts tell success from failure.
class OrderPlaceDialogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OrderPlaceDialogWidget(const OrderPlaceDialogArgs &args, QWidget *parent = nullptr);

    QString title() const { return m_args.title; }
    QString description() const { return m_args.description; }
    // The title's lines as drawn at the current width (the second one cut when longer).
    QStringList titleLines() const;
    CustomButton *okButton() const { return m_ok; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void closeDialog();

    OrderPlaceDialogArgs m_args;
    QWidget *m_title;
    QLabel *m_description;
    CustomButton *m_ok;
};
