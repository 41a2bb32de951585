#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/auth_routes.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>
#include <chrono>

class CustomAppBar;
class CustomAssetImageWidget;
class CustomButton;
class OtpCodeField;
class QLabel;
class SpinnerWidget;
class TextLinkButton;

// The page where a six-digit code sent to a phone or an e-mail address is typed.
// What "verify" does and where a success leads depend on the flow that opened it;
// after a countdown the code may be sent again.
class VerificationScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTick{1000};

    VerificationScreen(const VerificationArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    const VerificationArgs &args() const { return m_args; }
    bool isPhone() const { return m_isPhone; }
    int remainingSeconds() const { return m_remaining; }
    bool isCounting() const { return m_timer.isActive(); }
    // How long one "second" of the countdown lasts; tests make it short or long.
    static void setTickInterval(std::chrono::milliseconds interval);
    // One step of the countdown, as the timer takes it.
    void tick();
    // "02:05": whole minutes (modulo 60) and seconds, two digits each.
    static QString timeText(int seconds);

    OtpCodeField *codeField() const { return m_code; }
    CustomButton *verifyButton() const { return m_verify; }
    SpinnerWidget *verifySpinner() const { return m_verifySpinner; }
    QWidget *resendRow() const { return m_resendRow; }
    TextLinkButton *resendLink() const { return m_resend; }
    SpinnerWidget *resendSpinner() const { return m_resendSpinner; }
    QLabel *countdownLabel() const { return m_countdown; }
    CustomAssetImageWidget *picture() const { return m_picture; }

    QCoro::Task<void> verify();
    QCoro::Task<void> resend();

Q_SIGNALS:
    // A verify or resend has run to its end (whatever it led to).
    void verifyFinished();
    void resendFinished();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AuthControllers m_auth;
    void _startTimer();
    void redraw();
    void retranslate();
    bool outsideServiceOn() const;

    VerificationArgs m_args;
    bool m_isPhone;
    int m_remaining = 0;
    QTimer m_timer;
    CustomAppBar *m_appBar = nullptr;
    QWidget *m_topSpace = nullptr;
    CustomAssetImageWidget *m_picture = nullptr;
    QLabel *m_sentTo = nullptr;
    OtpCodeField *m_code = nullptr;
    CustomButton *m_verify = nullptr;
    SpinnerWidget *m_verifySpinner = nullptr;
    QWidget *m_resendRow = nullptr;
    QLabel *m_didntReceive = nullptr;
    TextLinkButton *m_resend = nullptr;
    SpinnerWidget *m_resendSpinner = nullptr;
    QLabel *m_countdown = nullptr;
};
