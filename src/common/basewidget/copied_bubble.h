#pragma once
#include <QLabel>
#include <QTimer>

// The small dark bubble that says "copied" under the button that put something on the
// clipboard (a coupon's code, a referral code), for a moment. It lives in a host widget
// and stays inside it: above the button when there is no room under it.
class CopiedBubble final : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kShownMs = 1500;

    explicit CopiedBubble(QWidget *host);

    // Shows the bubble under `anchor` (a widget inside the host) for kShownMs.
    void showUnder(const QWidget *anchor);
    // Places it again under the anchor it was last shown under (the host was laid out).
    void place();

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    const QWidget *m_anchor = nullptr;
    QTimer m_timer;
};
