#pragma once
#include "features/dashboard/domain/models/navigation_model.h"
#include <QAbstractButton>
#include <QVariantAnimation>

// One tab of a navigation bar: icon with badge and label, drawn as the bar's kind
// asks. It is a real button, so it has a tooltip, keyboard focus and an accessible
// name and state.
class NavigationItemButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Kind { bottom, side };

    NavigationItemButton(Kind kind, QWidget *parent = nullptr);

    void setItem(const QorvelNavigationItem &item);
    const QorvelNavigationItem &item() const { return m_item; }
    void setSelected(bool selected, bool animate);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    // The focus frame shows only when the keyboard brought the focus here: focus that a
    // page hands on when it closes, or a click, draws none.
    bool showsFocusFrame() const { return hasFocus() && m_keyboardFocus; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_keyboardFocus = false;
    Kind m_kind;
    QorvelNavigationItem m_item;
    bool m_selected = false;
    qreal m_progress = 0.0; // 0 unselected .. 1 selected
    QVariantAnimation m_animation;
};
