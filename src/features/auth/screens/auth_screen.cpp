#include "features/auth/screens/auth_screen.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/sign_up_widget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The primary band with the faint login picture over it.
class HeaderBand final : public QWidget
{
public:
    explicit HeaderBand(QWidget *parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("authHeader")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), WidgetStyle::primary(this));
        const QPixmap picture = AssetPicture::render(QStringLiteral(":/assets/images/login_bg.png"), size(), std::nullopt,
                                                     ImageFit::cover, devicePixelRatioF());
        p.setOpacity(0.12);
        p.drawPixmap(0, 0, picture);
    }
};

// The panel's top: rounded corners drawn over the band's lower edge, holding the one
// tab marker (a bar of no height).
class PanelTop final : public QWidget
{
public:
    explicit PanelTop(QPointer<RegistrationController> registration, QWidget *parent = nullptr)
        : QWidget(parent), m_registration(std::move(registration))
    {
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The band's colour behind the panel's rounded top, as if the panel lay over it.
        p.fillRect(rect(), WidgetStyle::primary(this));
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, width(), height() + 20), 20, 20);
        p.fillPath(path, palette().window());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_registration)
            m_registration->updateSelectedIndex(1);
    }

private:
    QPointer<RegistrationController> m_registration;
};

} // namespace

AuthScreen::AuthScreen(AuthControllers auth, QWidget *parent)
    : QWidget(parent), m_auth(std::move(auth)), m_header(new HeaderBand), m_title(new QLabel),
      m_marker(new PanelTop(m_auth.registration)), m_form(nullptr)
{
    setObjectName(QStringLiteral("AuthScreen"));
    if (m_auth.registration)
        m_auth.registration->updateSelectedIndex(0, false);

    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(8, 8, 16, 28);
    header->setSpacing(10);
    // A way back for the mouse, as on the sign-in pages: the page below, or the
    // dashboard when there is none.
    m_back = makeBackArrow(m_header);
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), Qt::white, 22, QGuiApplication::layoutDirection()));
    connect(m_back, &QToolButton::clicked, this,
            [this] { AuthViews::perform(this, AuthViews::backArrow(false, StartRoutes::hasPageBelow(this)), m_auth); });
    header->addWidget(m_back, 0, Qt::AlignLeading | Qt::AlignTop);
    header->addWidget(makeAuthLogo(), 0, Qt::AlignHCenter);
    m_title->setObjectName(QStringLiteral("authTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    header->addWidget(m_title);
    m_marker->setObjectName(QStringLiteral("tabMarker"));

    auto *page = new QWidget;
    QScrollArea *scroll = makeVerticalScroll(page);
    scroll->setObjectName(QStringLiteral("signUpScroll"));
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 24);
    // On wide windows the form keeps a readable width.
    auto *card = new AuthCard(500, 700, 25, page);
    m_form = new SignUpWidget(m_auth);
    card->content()->addWidget(m_form);
    pageColumn->addWidget(card);
    pageColumn->addStretch();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_marker);
    column->addWidget(scroll, 1);
    retranslate();
}

bool AuthScreen::handleBack()
{
    // The same rule as the sign-in pages, never from a sign-out: nothing below, nothing happens.
    AuthViews::scheduleSystemBack(this, m_auth, false);
    return true;
}

void AuthScreen::retranslate()
{
    m_title->setText(getTranslated("sign_up"));
    m_back->setToolTip(getTranslated("back"));
}

void AuthScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_auth_screen.cpp"
