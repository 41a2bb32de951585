#pragma once
#include "features/dashboard/widgets/navigation_bar_base.h"

class QVBoxLayout;

// The side bar of desktop widths: 224 wide, logo and brand on top, the tabs as rows.
class QorvelDesktopNavigation final : public NavigationBarBase
{
    Q_OBJECT
public:
    static constexpr int barWidth = 224;
    explicit QorvelDesktopNavigation(QWidget *parent = nullptr);

protected:
    void placeButton(NavigationItemButton *button) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QVBoxLayout *m_rows;
};
