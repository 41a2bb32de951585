#pragma once
#include <QToolButton>

// The round add button that floats over a page's bottom end corner; it follows the
// page's size and direction.
class FloatingAddButton final : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int kSide = 56;
    explicit FloatingAddButton(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
};
