#pragma once
#include <QAbstractButton>

// An on/off switch: a rounded track in the primary colour while on, grey while off,
// with a round thumb at the matching end (mirrored right to left).
class CustomSwitchWidget final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CustomSwitchWidget(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
