#pragma once
#include "features/dashboard/widgets/navigation_bar_base.h"

class QHBoxLayout;

// The floating bottom bar of narrow windows: a rounded translucent card, at most 640
// wide, over the content.
class QorvelNavigationBar final : public NavigationBarBase
{
    Q_OBJECT
public:
    static constexpr int maxWidth = 640;
    explicit QorvelNavigationBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {maxWidth, 76}; }

protected:
    void placeButton(NavigationItemButton *button) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_row;
};
