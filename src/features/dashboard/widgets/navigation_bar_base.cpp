/*
 * Keeps one button per navigation item and passes taps on with the button's index. A tap does not
 * move the selection here; the owner does that through setCurrentIndex.
 */
#include "features/dashboard/widgets/navigation_bar_base.h"

NavigationBarBase::NavigationBarBase(NavigationItemButton::Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind) {}

void NavigationBarBase::setItems(const QList<QorvelNavigationItem> &items)
{
    // Buttons leave and join at the end only, so the index each click handler captured stays that
    // button's position.
    while (m_buttons.size() > items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < items.size()) {
        auto *button = new NavigationItemButton(m_kind, this);
        const int index = int(m_buttons.size());
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            // Also for the selected item: the dashboard decides what a repeat tap means.
            if (m_onTap)
                m_onTap(index);
            Q_EMIT itemTapped(index);
        });
        m_buttons << button;
        placeButton(button);
    }
    for (int i = 0; i < items.size(); ++i) {
        m_buttons[i]->setItem(items[i]);
        m_buttons[i]->setSelected(i == m_currentIndex, false);
    }
}

void NavigationBarBase::setCurrentIndex(int index)
{
    // The first selection, or one made while hidden, appears at once without animation.
    const bool animate = m_currentIndex >= 0 && isVisible();
    m_currentIndex = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == index, animate);
}

#include "moc_navigation_bar_base.cpp"
