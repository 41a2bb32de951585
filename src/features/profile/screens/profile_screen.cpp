/*
 * Builds the profile page and keeps it in step with the profile controller's record. The
 * controller's change signal leads to redraw(), which reads the record afresh and updates hints,
 * verification marks, avatar and buttons, while fillOnce() writes the record into the fields a
 * single time so that later changes do not overwrite typing. The update button runs update(),
 * which checks the form, hands an edited copy to the controller and awaits the answer. The picked
 * picture and the two changed flags belong to this page, not to the record.
 */
#include "features/profile/screens/profile_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "helper/message_sink.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/auth_routes.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/widgets/profile_form_rules.h"
#include "features/profile/widgets/profile_picture_picker.h"
#include "features/profile/widgets/profile_views.h"
#include "core/config/shop_configuration.h"
#include "core/session/session.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Side of the avatar in device-independent pixels; the camera button's place and the picture's
// rounding are derived from it.
constexpr int kAvatar = 100;

// Without a shop configuration, or before it holds a config, the result is empty.
std::optional<CustomerVerification> customerVerification()
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    const ConfigModel *config = shop ? shop->config() : nullptr;
    return config ? config->customer_verification : std::nullopt;
}

// Returns a copy, so a caller's value stays the same when the controller replaces its record. It
// is empty without a controller as well as without a record.
std::optional<ProfileModel> record()
{
    ProfileController *profile = ProfileViews::profile();
    return profile ? profile->userInfoModel : std::nullopt;
}

// Crops the picture at path to a circle of the given side, sharp on high-density screens.
QPixmap roundPicture(const QString &path, int side, qreal dpr)
{
    QImage image(path);
    // The pixmap is sized in device pixels but painted in logical ones: side 100 at ratio 2 gives
    // 200 x 200 pixels, still addressed as 100 x 100.
    QPixmap out(QSize(side, side) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    // An unreadable file gives a fully transparent pixmap of the right size.
    if (image.isNull())
        return out;
    // Expanding fills the whole square and lets the longer side stick out. At ratio 1, 400 x 200
    // becomes 200 x 100 and is drawn from x = -50, so the middle shows.
    image = image.scaled(QSize(side, side) * dpr, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, side, side));
    p.setClipPath(clip);
    const QSizeF drawn = QSizeF(image.size()) / dpr;
    p.drawImage(QRectF((side - drawn.width()) / 2, (side - drawn.height()) / 2, drawn.width(), drawn.height()), image);
    return out;
}

// The header's background picture, drawn to cover.
class HeaderBackground final : public QWidget
{
public:
    HeaderBackground() { setFixedHeight(170); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The plain colour is what remains visible when the picture cannot be read.
        p.fillRect(rect(), WidgetStyle::primary(this));
        const QImage picture(WidgetStyle::assetPath(QStringLiteral("assets/images/profile_bg_image.png")));
        if (!picture.isNull())
            ImageFitting::paint(p, QRectF(rect()), picture, ImageFit::cover);
    }
};

} // namespace

// Widgets made without a parent get one once their layout is installed on a widget, so the page
// ends up owning the whole tree.
ProfileScreen1::ProfileScreen1(const ProfileScreen1Args &args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_appBar(new CustomAppBar(CustomAppBar::Params{.onBackPressed = [this] { leave(); }}))
    , m_update(new CustomButton({.onTap = [this] { fireAndForget(update(), "Update the profile"); }}))
{
    setObjectName(QStringLiteral("ProfileScreen1"));
    m_update->setObjectName(QStringLiteral("updateButton"));

    auto *header = new HeaderBackground;
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 12);
    auto *topRow = new QHBoxLayout;
    topRow->addStretch(1);
    m_more = new QToolButton;
    m_more->setObjectName(QStringLiteral("moreButton"));
    m_more->setAutoRaise(true);
    m_more->setIconSize(QSize(24, 24));
    m_more->setCursor(Qt::PointingHandCursor);
    connect(m_more, &QToolButton::clicked, this, &ProfileScreen1::openDeleteSheet);
    topRow->addWidget(m_more);
    headerLayout->addLayout(topRow);

    auto *avatarBox = new QWidget;
    avatarBox->setFixedSize(kAvatar, kAvatar);
    m_avatar = new CustomImageWidget(QString(), CustomImageWidget::Params{.height = kAvatar, .width = kAvatar,
                                                                          .radius = kAvatar / 2.0},
                                     avatarBox);
    m_avatar->setGeometry(0, 0, kAvatar, kAvatar);
    // Covers the same square as m_avatar; redraw() shows one of the two and hides the other.
    m_pickedAvatar = new QLabel(avatarBox);
    m_pickedAvatar->setObjectName(QStringLiteral("pickedAvatar"));
    m_pickedAvatar->setGeometry(0, 0, kAvatar, kAvatar);
    m_pickedAvatar->hide();
    m_camera = new QToolButton(avatarBox);
    m_camera->setObjectName(QStringLiteral("cameraButton"));
    m_camera->setCursor(Qt::PointingHandCursor);
    // Sits in the lower right corner, from 70 to 98 both ways. The style's radius of 14 is half of
    // 28, which makes the button round.
    m_camera->setGeometry(kAvatar - 30, kAvatar - 30, 28, 28);
    m_camera->setAutoRaise(true);
    m_camera->setIconSize(QSize(16, 16));
    m_camera->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 14px; }"));
    connect(m_camera, &QToolButton::clicked, this, &ProfileScreen1::pickPicture);
    auto *avatarRow = new QHBoxLayout;
    avatarRow->addStretch(1);
    avatarRow->addWidget(avatarBox);
    avatarRow->addStretch(1);
    headerLayout->addLayout(avatarRow);
    headerLayout->addStretch(1);

    using Params = CustomTextFieldWidget::Params;
    m_firstName = new CustomTextFieldWidget(Params{.inputType = TextInputType::name});
    m_lastName = new CustomTextFieldWidget(Params{.inputType = TextInputType::name});
    // The suffix is the verification mark that redraw() sets; tapping it asks for a code. Edits
    // are followed because a changed address can alter that mark.
    m_email = new CustomTextFieldWidget(Params{.inputType = TextInputType::emailAddress,
                                               .onSuffixTap = [this] { verifyEmail(); },
                                               .onChanged = [this](const QString &text) { onEmailEdited(text); },
                                               .isToolTipSuffix = true,
                                               .toolTipKey = true});
    m_phone = new CustomTextFieldWidget(Params{.inputType = TextInputType::phone,
                                               .onSuffixTap = [this] { verifyPhone(); },
                                               .onChanged = [this](const QString &text) { onPhoneEdited(text); },
                                               .isToolTipSuffix = true,
                                               .toolTipKey = true});
    m_password = new CustomTextFieldWidget(Params{.isPassword = true});
    m_confirm = new CustomTextFieldWidget(Params{.inputAction = TextInputAction::done, .isPassword = true});
    // This order is both the order on the page and the order in which submitting moves the focus.
    // The names below are matched by index, so both lists must change together.
    const QList<CustomTextFieldWidget *> fields{m_firstName, m_lastName, m_email, m_phone, m_password, m_confirm};
    const QStringList names{"firstName", "lastName", "email", "phone", "password", "confirmPassword"};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        fields[i]->setObjectName(names[i] + QStringLiteral("Field"));
        // The last field has no successor, so submitting it moves the focus nowhere.
        if (i + 1 < fields.size()) {
            CustomTextFieldWidget *next = fields[i + 1];
            connect(fields[i], &CustomTextFieldWidget::submitted, next, [next] { next->editor()->setFocus(); });
        }
    }

    auto *form = new QWidget;
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(header);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->setContentsMargins(16, 16, 16, 16);
    // A form of readable width on a wide window.
    auto *fieldBox = new QWidget;
    fieldBox->setMaximumWidth(720);
    fieldBox->setLayout(fieldColumn);
    auto *fieldRow = new QHBoxLayout;
    fieldRow->addStretch(1);
    // The weight of 100 against 1 on either side gives the box nearly all the width until it
    // reaches its maximum. A row 1000 wide then leaves 140 on each side.
    fieldRow->addWidget(fieldBox, 100);
    fieldRow->addStretch(1);
    fieldColumn->setSpacing(14);
    for (CustomTextFieldWidget *field : fields)
        fieldColumn->addWidget(field);
    formLayout->addLayout(fieldRow);
    formLayout->addStretch(1);
    QScrollArea *scroll = plainScrollArea(form);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(scroll, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 12);
    m_update->setMaximumWidth(720);
    bottom->addStretch(1);
    // Same weights and maximum as the field box, so the button keeps a similar width and stays
    // centred.
    bottom->addWidget(m_update, 100);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    if (ProfileController *profile = ProfileViews::profile())
        connect(profile, &ChangeNotifier::changed, this, &ProfileScreen1::redraw);
    // These calls write to the widgets made above, so they come last. The first sets the fixed
    // texts, the others what depends on the record.
    retranslate();
    fillOnce();
    redraw();
}

void ProfileScreen1::fillOnce()
{
    // Once filled, the fields belong to the user, and a record read again must not replace what
    // was typed.
    if (m_filled)
        return;
    // With no record yet the flag stays false, and the next redraw() tries again.
    const std::optional<ProfileModel> shown = record();
    if (!shown)
        return;
    m_firstName->setText(shown->f_name.value_or(QString()));
    m_lastName->setText(shown->l_name.value_or(QString()));
    m_email->setText(shown->email.value_or(QString()));
    m_phone->setText(shown->phone.value_or(QString()));
    m_filled = true;
}

// Runs on each controller change and each edit of e-mail or phone, so it must stay cheap and safe
// to repeat.
void ProfileScreen1::redraw()
{
    fillOnce();
    const std::optional<ProfileModel> shown = record();
    const std::optional<CustomerVerification> verification = customerVerification();
    // The hints carry the stored values, which lets an emptied field still show what the record
    // holds.
    m_firstName->setHintText(shown ? shown->f_name.value_or(QString()) : QString());
    m_lastName->setHintText(shown ? shown->l_name.value_or(QString()) : QString());
    m_email->setHintText(shown ? shown->email.value_or(QString()) : QString());
    m_phone->setHintText(shown ? shown->phone.value_or(QString()) : QString());

    const ProfileFormRules::Mark email = ProfileFormRules::emailMark(verification, shown, m_emailChanged);
    // An empty icon name stands for no mark, and an empty tooltip key is not looked up.
    m_email->setSuffix(email.shown ? email.icon : QString(), email.toolTip.isEmpty() ? QString() : getTranslated(email.toolTip));
    const ProfileFormRules::Mark phone = ProfileFormRules::phoneMark(verification, shown, m_phoneChanged);
    m_phone->setSuffix(phone.shown ? phone.icon : QString(), phone.toolTip.isEmpty() ? QString() : getTranslated(phone.toolTip));
    m_phone->setEnabledField(ProfileFormRules::phoneEditable(shown));

    // A picture chosen on this page takes precedence over the stored one.
    if (m_picked) {
        m_pickedAvatar->setPixmap(roundPicture(*m_picked, kAvatar, devicePixelRatioF()));
        m_pickedAvatar->show();
        m_avatar->hide();
    } else {
        m_pickedAvatar->hide();
        m_avatar->show();
        const QString path = shown && shown->image_full_url ? shown->image_full_url->path.value_or(QString()) : QString();
        // Set only when the path differs, since this method also runs while the user types.
        if (m_avatar->image() != path)
            m_avatar->setImage(path);
    }

    ProfileController *profile = ProfileViews::profile();
    m_update->setLoading(profile && profile->isLoading);
    // Disabled without a loaded record and while a deletion is under way, as canDeleteAccount()
    // tells.
    m_more->setEnabled(profile && profile->canDeleteAccount());
}

// Sets the texts that depend on the language alone. The hints of the name, e-mail and phone fields
// come from the record and are set in redraw().
void ProfileScreen1::retranslate()
{
    m_appBar->setTitle(getTranslated("profile"));
    m_firstName->setLabelText(getTranslated("first_name"));
    m_lastName->setLabelText(getTranslated("last_name"));
    m_email->setLabelText(getTranslated("email"));
    m_phone->setLabelText(getTranslated("phone"));
    m_password->setLabelText(getTranslated("password"));
    m_password->setHintText(getTranslated("enter_7_plus_character"));
    m_confirm->setLabelText(getTranslated("confirm_password"));
    m_confirm->setHintText(getTranslated("enter_7_plus_character"));
    m_update->setButtonLabel(getTranslated("update_profile"));
    const QColor light = Qt::white;
    m_more->setIcon(MaterialIcons::icon(QStringLiteral("more_vert"), light, 24));
    m_more->setToolTip(getTranslated("delete_account"));
    m_camera->setIcon(MaterialIcons::icon(QStringLiteral("camera_alt"), WidgetStyle::primary(this), 18));
    m_camera->setToolTip(getTranslated("profile"));
}

void ProfileScreen1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ProfileScreen1::leave()
{
    // After a verification the page leaves for the dashboard even if other pages lie below it;
    // otherwise it goes back one page when there is one.
    if (!m_args.fromVerification && StartRoutes::hasPageBelow(this)) {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pop();
        return;
    }
    StartRoutes::openDashBoardAloneFrom(this);
}

bool ProfileScreen1::handleBack()
{
    // The back request follows the same path as the app bar's button, and true reports it as
    // handled.
    leave();
    return true;
}

void ProfileScreen1::onEmailEdited(const QString &text)
{
    const std::optional<ProfileModel> shown = record();
    // Compared with the record, not with the previous text, so typing the old address back clears
    // the flag. Without a record, non-empty text counts as changed.
    m_emailChanged = text != (shown ? shown->email.value_or(QString()) : QString());
    redraw();
}

void ProfileScreen1::onPhoneEdited(const QString &text)
{
    const std::optional<ProfileModel> shown = record();
    m_phoneChanged = text != (shown ? shown->phone.value_or(QString()) : QString());
    redraw();
}

void ProfileScreen1::verifyEmail()
{
    const std::optional<ProfileModel> shown = record();
    // Nothing is sent without a record or for an address already verified.
    if (!shown || shown->email_verified_at)
        return;
    SignUpModel model;
    // Takes what stands in the field, which may differ from the stored address.
    model.email = m_email->text().trimmed();
    fireAndForget(AuthFeature::sendVerificationCode(customerVerification(), model, FromPage::profile,
                                                    QStringLiteral("email")),
                  "Verify the e-mail");
}

void ProfileScreen1::verifyPhone()
{
    const std::optional<ProfileModel> shown = record();
    // Only a stored value of 0 goes on to ask for a code.
    if (!shown || shown->is_phone_verified != 0)
        return;
    SignUpModel model;
    model.phone = m_phone->text().trimmed();
    model.email = QString();
    fireAndForget(AuthFeature::sendVerificationCode(customerVerification(), model, FromPage::profile,
                                                    QStringLiteral("phone")),
                  "Verify the phone");
}

void ProfileScreen1::pickPicture()
{
    const std::optional<QString> picked = ProfilePicturePicker::pick(this);
    // Leaving the picker without a choice keeps the picture picked before.
    if (!picked)
        return;
    // Only remembered and previewed here; update() passes the path on for the upload.
    m_picked = picked;
    redraw();
}

void ProfileScreen1::openDeleteSheet()
{
    ProfileController *profile = ProfileViews::profile();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // Checked again on the click, since the button's state dates from the last redraw().
    if (!profile || !navigator || !profile->canDeleteAccount())
        return;
    navigator->showOverlayNamed(ProfileRoutes::deleteAccount, DeleteAccountArgs{profile->userID});
}

// Checks the form, sends the edited record and reports the outcome. The early exits emit
// updateFinished as well, so a listener is not left waiting when nothing was sent.
QCoro::Task<void> ProfileScreen1::update()
{
    // On success the controller may close this very page before the wait ends, so the members are
    // out of bounds until self has been checked.
    QPointer<ProfileScreen1> self(this);
    ProfileController *profile = ProfileViews::profile();
    const Session *auth = runController<Session>();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!profile || !auth || !navigator) {
        Q_EMIT updateFinished();
        co_return;
    }
    const ProfileFormRules::Form form{m_firstName->text(), m_lastName->text(), m_email->text(),
                                      m_phone->text(),     m_password->text(), m_confirm->text()};
    // The rules give back a translation key for the first broken rule, and nothing is sent while
    // there is one.
    if (const std::optional<QString> failure = ProfileFormRules::firstFailure(form)) {
        navigator->showError(getTranslated(failure->toUtf8().constData()));
        Q_EMIT updateFinished();
        co_return;
    }
    // An edited copy: the shown record changes only once the backend took it.
    ProfileModel edited = profile->userInfoModel.value_or(ProfileModel{});
    edited._method = QStringLiteral("put");
    edited.f_name = form.firstName;
    edited.l_name = form.lastName;
    edited.phone = form.phone;
    edited.email = form.email;
    // The controller and the navigator can also go during the wait, so each is reached through a
    // guard afterwards.
    QPointer<ProfileController> controller(profile);
    QPointer<Navigator> messages(navigator);
    // Taken before the wait, so that the controller closes the page that asked and not whichever
    // is on top by then.
    const PageHandle asking = navigator->pageHandleOf(this);
    const ResponseModel result =
        co_await profile->updateUserInfo(edited, form.password, m_picked, auth->userToken(), asking);
    if (result.isSuccess) {
        // The controller shows the copy that was sent; reading again replaces it with the
        // backend's own record.
        if (controller)
            fireAndForget(controller->getUserInfo(), "Read the profile again");
        // Told through the navigator and before the check of self, because the message must appear
        // even when the page has closed.
        if (messages)
            messages->showSuccess(getTranslated("profile_info_updated_successfully"));
    } else if (messages && result.message) {
        // A failure without a message is an answer for a session that has ended since:
        // there is nothing to tell whoever is here now.
        messages->showError(*result.message);
    }
    // From here on the page's own members are used. A page that has gone emits no updateFinished.
    if (!self)
        co_return;
    // Both password fields are emptied after a failure as well as after a success, while the other
    // fields keep their text.
    m_password->setText(QString());
    m_confirm->setText(QString());
    Q_EMIT updateFinished();
}

#include "moc_profile_screen.cpp"
