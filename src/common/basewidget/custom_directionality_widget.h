#pragma once
#include <QWidget>

// Lays its child out left to right whatever the language's direction, so that prices,
// discounts and phone codes ("+964", "$1,250.00") read the same in Arabic.
class CustomDirectionalityWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDirectionalityWidget(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

private:
    QWidget *m_child;
};
