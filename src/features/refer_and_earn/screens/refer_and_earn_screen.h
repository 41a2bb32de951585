#pragma once
#include "common/basewidget/navigator.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class CopiedBubble;
class CustomAppBar;
class CustomAssetImageWidget;
class CustomerProfile;
class QLabel;
class QScrollArea;
class QToolButton;
class ReferHintView;

// The customer's referral code to pass on: copied to the clipboard, or handed on in an
// invitation (a desktop has no share sheet: the invitation goes on the clipboard, and a
// toast says so), and how a referral works in a panel that pulls up from the bottom.
// Nothing is loaded: the code is the profile's as it is now, drawn again whenever the
// profile changes.
class ReferAndEarnScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    static constexpr int kDash = 5;
    static constexpr int kBoxRadius = 20;
    // The panel's lowest share of the page's height.
    static constexpr qreal kPanelMinimum = 0.1;

    explicit ReferAndEarnScreen(QWidget *parent = nullptr);

    // The invitation, byte for byte: the code twice (empty without one), the sign-up
    // address (nothing without one) directly before the second.
    static QString invitationText(const QString &code, const std::optional<QString> &signupUrl);
    // The three hints of the panel, in order.
    static QStringList hints();

    // The code shown and copied: the profile's ("" without one).
    QString code() const;
    void copyCode();
    void share();

    // The panel's share of the page's height, and its highest: (hints + 1) tenths.
    qreal panelFraction() const { return m_fraction; }
    qreal panelMaximum() const;
    void setPanelFraction(qreal fraction);
    // A click on the grip: the panel goes to its other height.
    void togglePanel();

    CustomAppBar *appBar() const { return m_appBar; }
    QLabel *codeLabel() const { return m_code; }
    QToolButton *copyButton() const { return m_copy; }
    QToolButton *shareButton() const { return m_share; }
    CopiedBubble *copiedBubble() const { return m_bubble; }
    ReferHintView *hintView() const { return m_hints; }
    // The panel that holds the hints: its height is the panel's share of the page's.
    QWidget *hintPanel() const { return m_panel; }
    QWidget *codeBox() const { return m_box; }
    CustomAssetImageWidget *picture() const { return m_picture; }

    bool handleBack() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void placePanel();
    void leave();

    QPointer<CustomerProfile> m_profile;
    CustomAppBar *m_appBar;
    QScrollArea *m_scroll;
    CustomAssetImageWidget *m_picture;
    QWidget *m_box;
    QLabel *m_code;
    QToolButton *m_copy;
    QToolButton *m_share;
    CopiedBubble *m_bubble;
    QWidget *m_panel = nullptr;
    ReferHintView *m_hints;
    QWidget *m_panelRoom = nullptr;
    qreal m_fraction = kPanelMinimum;
    // A drag of the grip: where it started and the panel's height then.
    std::optional<int> m_dragStart;
    int m_dragHeight = 0;
    bool m_dragged = false;
};
