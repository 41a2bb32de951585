#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class AppExitCard;

// The sheet that asks whether to sign out, and signs out when told to: the backend is
// told, the sheet closes, the login, the guest id and the profile go, a new guest id
// is asked for, and the login screen opens as the only page.
class LogoutCustomBottomSheetWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit LogoutCustomBottomSheetWidget(QWidget *parent = nullptr);

    AppExitCard *card() const { return m_card; }
    QCoro::Task<void> signOut();

Q_SIGNALS:
    void signedOut();

private:
    AppExitCard *m_card;
    bool m_signingOut = false;
};
