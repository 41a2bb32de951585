#pragma once
#include <QList>
#include <QWidget>

class PointWithTextWidget;
class QLabel;

// How points are used, a sheet over the points page: its title and two grey bullet lines,
// the second with the shop's minimum.
class HowToUseDialogWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit HowToUseDialogWidget(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QList<PointWithTextWidget *> lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QList<PointWithTextWidget *> m_lines;
};
