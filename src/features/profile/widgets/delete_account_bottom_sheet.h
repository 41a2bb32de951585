#pragma once
#include "features/profile/profile_routes.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CustomButton;

// Asks before the account goes. "delete" works only while the customer's own record is
// loaded; a deleted account ends the sign-in and leaves the login page alone.
class DeleteAccountBottomSheet final : public QWidget
{
    Q_OBJECT
public:
    explicit DeleteAccountBottomSheet(const DeleteAccountArgs &args, QWidget *parent = nullptr);

    CustomButton *deleteButton() const { return m_delete; }
    CustomButton *cancelButton() const { return m_cancel; }
    QCoro::Task<void> confirm();

Q_SIGNALS:
    void deleteFinished();

private:
    void redraw();

    DeleteAccountArgs m_args;
    CustomButton *m_cancel = nullptr;
    CustomButton *m_delete = nullptr;
};
