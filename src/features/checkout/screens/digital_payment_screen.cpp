#include "features/checkout/screens/digital_payment_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/route_navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "di_container.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QUrl backendBaseUrl()
{
    const std::shared_ptr<DioClient> client = sl.isRegistered<DioClient>() ? sl.get<DioClient>() : nullptr;
    return client ? QUrl(client->baseUrl()) : QUrl();
}

std::shared_ptr<RouteNavigator> routeNavigator()
{
    return sl.isRegistered<RouteNavigator>() ? sl.get<RouteNavigator>() : nullptr;
}

} // namespace

DigitalPaymentScreen::DigitalPaymentScreen(const DigitalPaymentArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_appBar(new CustomAppBar({QString(), true, [this] { exitApp(); }}))
    , m_spinner(new SpinnerWidget(nullptr, 40))
    , m_message(new QLabel)
    , m_showWindow(new CustomButton)
    , m_browser(new MyInAppBrowser(routeNavigator(), backendBaseUrl(), this))
{
    setObjectName(QStringLiteral("DigitalPaymentScreen"));
    // What the page was opened with, as the placeholder it replaces kept it.
    setProperty("redirectLink", m_args.redirectLink);
    m_message->setObjectName(QStringLiteral("paymentWaitMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_showWindow->setObjectName(QStringLiteral("showPaymentWindow"));
    m_showWindow->setOnTap([this] { m_browser->raiseWindow(); });
    m_showWindow->setMinimumWidth(220);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addStretch(1);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addWidget(m_message);
    column->addWidget(m_showWindow, 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto *body = new QWidget;
    body->setMaximumWidth(520);
    body->setLayout(column);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(body, 100);
    centre->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addLayout(centre, 1);

    // Once settled, the window is gone: nothing left to bring forward.
    connect(m_browser, &InAppPaymentBrowser::ended, this, [this] { m_showWindow->setVisible(false); });
    retranslate();
    restyle();
}

bool DigitalPaymentScreen::handleBack()
{
    exitApp();
    return true;
}

void DigitalPaymentScreen::exitApp()
{
    m_browser->exitApp();
    m_showWindow->setVisible(false);
}

void DigitalPaymentScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Opened once the page stands in its window, which the gateway's window belongs to.
    if (!m_opened) {
        m_opened = true;
        m_browser->open(m_args.redirectLink, this);
    }
}

void DigitalPaymentScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void DigitalPaymentScreen::retranslate()
{
    m_message->setText(getTranslated("complete_the_payment_in_its_window"));
    m_showWindow->setButtonLabel(getTranslated("show_payment_window"));
}

void DigitalPaymentScreen::restyle()
{
    m_spinner->setColor(WidgetStyle::primary(this));
    m_message->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_message->setPalette(palette);
}
