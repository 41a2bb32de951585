/*
 * Declares a page widget that keeps its form state in its own members and opens its fields,
 * buttons and flags to callers through const accessors. It is a QWidget and a BackHandler at once,
 * so a back request can be answered by the page itself. Updating is a coroutine, so its work may
 * go on after the call has returned.
 */
#pragma once
#include "common/basewidget/navigator.h"
#include "features/profile/profile_routes.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class CustomAppBar;
class CustomButton;
class CustomImageWidget;
class CustomTextFieldWidget;
class ProfileController;
class QLabel;
class QToolButton;

// The signed-in customer's own details: names, e-mail, phone, password and picture,
// the verification of an unverified e-mail or phone, and the account's deletion.
class ProfileScreen1 final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    explicit ProfileScreen1(const ProfileScreen1Args &args = {}, QWidget *parent = nullptr);

    bool handleBack() override;

    // These accessors hand out the live widgets, not copies, and pass on no ownership. A caller
    // that may outlive the page should hold them in a QPointer.
    CustomTextFieldWidget *firstNameField() const { return m_firstName; }
    CustomTextFieldWidget *lastNameField() const { return m_lastName; }
    CustomTextFieldWidget *emailField() const { return m_email; }
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomTextFieldWidget *passwordField() const { return m_password; }
    CustomTextFieldWidget *confirmField() const { return m_confirm; }
    CustomButton *updateButton() const { return m_update; }
    QToolButton *cameraButton() const { return m_camera; }
    QToolButton *moreButton() const { return m_more; }
    // Returned by value, so a later pick does not alter what the caller already holds.
    std::optional<QString> pickedPicture() const { return m_picked; }
    bool emailChanged() const { return m_emailChanged; }
    bool phoneChanged() const { return m_phoneChanged; }

    void pickPicture();
    void openDeleteSheet();
    QCoro::Task<void> update();

Q_SIGNALS:
    void updateFinished();

protected:
    // Qt calls this for changes such as language, font or palette.
    void changeEvent(QEvent *event) override;

private:
    void fillOnce();
    void redraw();
    void retranslate();
    void leave();
    void onEmailEdited(const QString &text);
    void onPhoneEdited(const QString &text);
    void verifyEmail();
    void verifyPhone();

    ProfileScreen1Args m_args;
    bool m_filled = false;
    // Both flags start false, so an untouched form reports no change.
    bool m_emailChanged = false;
    bool m_phoneChanged = false;
    std::optional<QString> m_picked;
    CustomAppBar *m_appBar = nullptr;
    CustomImageWidget *m_avatar = nullptr;
    QLabel *m_pickedAvatar = nullptr;
    QToolButton *m_camera = nullptr;
    QToolButton *m_more = nullptr;
    CustomTextFieldWidget *m_firstName = nullptr;
    CustomTextFieldWidget *m_lastName = nullptr;
    CustomTextFieldWidget *m_email = nullptr;
    CustomTextFieldWidget *m_phone = nullptr;
    CustomTextFieldWidget *m_password = nullptr;
    CustomTextFieldWidget *m_confirm = nullptr;
    CustomButton *m_update = nullptr;
};
