/*
 * Draws the coloured header of the More page and fills it for a customer or a guest. The
 * constructor lays out the picture, the texts and the theme switch, then connects the profile, the
 * theme and the session to redraw, which sets every text and picture from their current state.
 * Clicks change no view directly: the switch toggles the theme controller, and the picture opens
 * the profile page or the sign-in sheet. The background is painted here, under the child widgets.
 */
#include "features/more/widgets/profile_info_section_widget.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "core/profile/customer_profile.h"
#include "features/profile/profile_routes.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 64;
constexpr int kRing = 3;

// The round picture in its white ring.
class PictureButton final : public QAbstractButton
{
public:
    PictureButton()
    {
        setObjectName(QStringLiteral("profilePicture"));
        setCursor(Qt::PointingHandCursor);
        // 64 for the picture and 3 on each side for the ring makes a square of 70.
        setFixedSize(kPicture + 2 * kRing, kPicture + 2 * kRing);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Fills the whole disc white; the picture lies on top as a child, inset by kRing, and
        // leaves the rim visible as the ring.
        p.drawEllipse(rect());
    }
};

// A missing session counts as a guest.
bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

} // namespace

// The picture is created as a child of m_pictureButton, so the class has to declare the button
// before it: members are initialised in the order of declaration. The radius of half the side, 32,
// makes the picture round.
ProfileInfoSectionWidget::ProfileInfoSectionWidget(QWidget *parent)
    : QWidget(parent)
    , m_pictureButton(new PictureButton)
    , m_picture(new CustomImageWidget(QString(),
                                      CustomImageWidget::Params{.height = kPicture,
                                                                .width = kPicture,
                                                                .placeholder = QStringLiteral("assets/images/guest_profile.png"),
                                                                .radius = kPicture / 2.0},
                                      m_pictureButton))
    , m_name(new QLabel)
    , m_phone(new QLabel)
    , m_theme(new QToolButton)
{
    setObjectName(QStringLiteral("ProfileInfoSectionWidget"));
    setFixedHeight(kHeight);
    m_picture->setGeometry(kRing, kRing, kPicture, kPicture);
    // The picture covers most of the button, so without this the clicks would land on it and not
    // on the button.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_pictureButton, &QAbstractButton::clicked, this, &ProfileInfoSectionWidget::openPicture);

    m_name->setObjectName(QStringLiteral("profileName"));
    m_phone->setObjectName(QStringLiteral("profilePhone"));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_phone->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    for (QLabel *label : {m_name, m_phone})
        label->setStyleSheet(QStringLiteral("color: white;"));
    m_phone->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_theme->setObjectName(QStringLiteral("themeSwitch"));
    m_theme->setAutoRaise(true);
    m_theme->setCursor(Qt::PointingHandCursor);
    m_theme->setIconSize(QSize(26, 26));
    // The controller is looked up at the click. The icon is not touched here; redraw sets it when
    // the controller reports the change.
    connect(m_theme, &QToolButton::clicked, this, [] {
        if (ThemeController *theme = runController<ThemeController>())
            theme->toggleTheme();
    });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    texts->addWidget(m_name);
    texts->addWidget(m_phone);
    texts->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 16, 12);
    row->setSpacing(14);
    row->addWidget(m_pictureButton);
    row->addLayout(texts, 1);
    row->addWidget(m_theme, 0, Qt::AlignTop);

    if (CustomerProfile *profile = runController<CustomerProfile>())
        connect(profile, &ChangeNotifier::changed, this, &ProfileInfoSectionWidget::redraw);
    if (ThemeController *theme = runController<ThemeController>())
        connect(theme, &ChangeNotifier::changed, this, &ProfileInfoSectionWidget::redraw);
    // A sign-in that ends under the page turns the header into the guest's.
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &ProfileInfoSectionWidget::redraw);
    redraw();
}

void ProfileInfoSectionWidget::redraw()
{
    const CustomerProfile *profile = runController<CustomerProfile>();
    const bool customer = signedIn();
    // The hidden phone label leaves the column, so the two stretches centre the name alone.
    if (!customer) {
        m_picture->setImage(QString());
        m_name->setText(QStringLiteral("Guest"));
        m_phone->clear();
        m_phone->hide();
    } else {
        // A customer may be signed in before the profile has loaded; the name is then a single
        // space and the phone is hidden until a later change brings the record.
        const std::optional<ProfileModel> record = profile ? profile->userInfoModel : std::nullopt;
        QString picture;
        if (record && record->image_full_url)
            picture = record->image_full_url->path.value_or(QString());
        m_picture->setImage(picture);
        m_name->setText(record ? record->f_name.value_or(QString()) + QLatin1Char(' ') + record->l_name.value_or(QString())
                               : QStringLiteral(" "));
        const QString phone = record ? record->phone.value_or(QString()) : QString();
        m_phone->setText(TextDirection::leftToRight(phone));
        // Judged by the number itself, not by the text that leftToRight returns for it.
        m_phone->setVisible(!phone.isEmpty());
    }
    // Along the layout's direction, whatever the script of the name or the number.
    const Qt::Alignment start = Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    m_name->setAlignment(start | Qt::AlignVCenter);
    m_phone->setAlignment(start | Qt::AlignVCenter);
    const ThemeController *theme = runController<ThemeController>();
    const bool dark = theme ? theme->darkTheme() : WidgetStyle::isDark(this);
    const QString icon = dark ? QStringLiteral("assets/images/sunny-day.png") : QStringLiteral("assets/images/theme.png");
    // Rendered at twice the icon size, 52 by 52 for 26, so it has pixels to spare on dense
    // screens. The dark theme asks for it in white.
    m_theme->setIcon(QIcon(AssetPicture::render(icon, m_theme->iconSize() * 2,
                                                dark ? std::optional<QColor>(Qt::white) : std::nullopt)));
    m_theme->setProperty("dark", dark);
    // The background depends on the palette and the direction too, so it is repainted along with
    // the children.
    update();
}

// A guest gets the sheet that asks to sign in. A customer whose record has not loaded gets
// nothing, so the profile page is not opened from here without one.
void ProfileInfoSectionWidget::openPicture()
{
    if (!signedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    const CustomerProfile *profile = runController<CustomerProfile>();
    if (!profile || !profile->userInfoModel)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProfileRoutes::profile, ProfileScreen1Args{false});
}

void ProfileInfoSectionWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The icon can depend on the palette and the alignment depends on the direction, and neither
    // updates without redraw.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange
        || event->type() == QEvent::LanguageChange)
        redraw();
}

void ProfileInfoSectionWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = WidgetStyle::primary(this);
    // Mostly transparent in the dark theme, so the background behind shows through and dims the
    // colour.
    if (WidgetStyle::isDark(this))
        fill.setAlphaF(0.3);
    p.fillRect(rect(), fill);
    const qreal dpr = devicePixelRatioF();
    // Twice as wide as high and set against the end side: at 500 by 100 the box is 200 wide and
    // starts at x = 300, or at 0 in a right-to-left layout.
    const QSize shadowBox(height() * 2, height());
    const QPixmap shadow = AssetPicture::render(QStringLiteral("assets/images/shadow.png"), shadowBox, std::nullopt,
                                                ImageFit::cover, dpr);
    p.setOpacity(0.75);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    p.drawPixmap(QPointF(rtl ? 0 : width() - shadowBox.width(), 0), shadow);
    // Put back to full, or the ring below would be drawn at 0.75 of its own faint alpha.
    p.setOpacity(1);
    p.setPen(QPen(QColor(255, 255, 255, 28), 18));
    p.setBrush(Qt::NoBrush);
    // The centre lies near the lower edge, so the widget cuts the ring off: at a height of 100 it
    // is at y = 90 with a radius of 55, reaching from 35 to 145. The horizontal place is mirrored
    // with the layout.
    p.drawEllipse(QPointF(rtl ? width() * 0.2 : width() * 0.8, height() * 0.9), height() * 0.55, height() * 0.55);
}

#include "moc_profile_info_section_widget.cpp"
