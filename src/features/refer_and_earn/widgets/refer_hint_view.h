#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class SheetDragHandle;

// How a referral works, the content of the refer page's pull-up panel: its grip, "how it
// works" with its mark, and the hints in order, each after a circle with its number
// (the hint's place in the list, from 1; two equal hints take the number of the first).
class ReferHintView final : public QWidget
{
    Q_OBJECT
public:
    explicit ReferHintView(QStringList hints, QWidget *parent = nullptr);

    SheetDragHandle *grip() const { return m_grip; }
    QLabel *titleLabel() const { return m_title; }
    QList<QLabel *> hintLabels() const { return m_hints; }
    QList<QLabel *> numberLabels() const { return m_numbers; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SheetDragHandle *m_grip;
    QLabel *m_title;
    QList<QLabel *> m_hints;
    QList<QLabel *> m_numbers;
};
