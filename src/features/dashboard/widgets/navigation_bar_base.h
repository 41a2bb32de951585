#pragma once
#include "features/dashboard/domain/models/navigation_model.h"
#include "features/dashboard/widgets/navigation_item_button.h"
#include <QWidget>
#include <functional>

// Shared by both bars: the items, the selected index and the tap handler.
class NavigationBarBase : public QWidget
{
    Q_OBJECT
public:
    using OnTap = std::function<void(int)>;

    void setItems(const QList<QorvelNavigationItem> &items);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_currentIndex; }
    void setOnTap(OnTap onTap) { m_onTap = std::move(onTap); }
    QList<NavigationItemButton *> buttons() const { return m_buttons; }

Q_SIGNALS:
    void itemTapped(int index);

protected:
    NavigationBarBase(NavigationItemButton::Kind kind, QWidget *parent);
    // Where the bar puts its item buttons.
    virtual void placeButton(NavigationItemButton *button) = 0;

private:
    NavigationItemButton::Kind m_kind;
    QList<NavigationItemButton *> m_buttons;
    int m_currentIndex = -1;
    OnTap m_onTap;
};
