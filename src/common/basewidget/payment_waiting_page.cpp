/*
 * Waits for a payment that runs in a separate window, which it opens the first time it is shown.
 * The browser object does the payment work: this page starts it, raises its window on request and
 * tells it to stop when the user goes back. The button that raises the window disappears as soon
 * as the payment has ended or been left. Texts and colours are set at construction and again when
 * the language, palette or style changes.
 */
#include "common/basewidget/payment_waiting_page.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/in_app_payment_browser.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "localization/language_constrants.h"
#include "service_locator.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

PaymentWaitingPage::PaymentWaitingPage(InAppPaymentBrowser *browser, QString link, QWidget *parent)
    : QWidget(parent)
    , m_link(std::move(link))
    , m_browser(browser)
    , m_appBar(new CustomAppBar({QString(), true, [this] { exitApp(); }}))
    , m_spinner(new SpinnerWidget(nullptr, 40))
    , m_message(new QLabel)
    , m_showWindow(new CustomButton)
{
    // The page takes ownership here, so the browser is destroyed with it and the raw pointer stays
    // valid for the page's whole life.
    m_browser->setParent(this);
    // What the page was opened with, as the placeholder it replaces kept it.
    setProperty("redirectLink", m_link);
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
    // The large stretch gives the body nearly all the width until it reaches its maximum, and the
    // rest goes to the sides. On a page 1000 wide the body gets 520 and each side about 240.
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

// The registry is asked before fetching, so a client that is not registered gives an empty URL.
QUrl PaymentWaitingPage::backendBaseUrl()
{
    const std::shared_ptr<DioClient> client = sl.isRegistered<DioClient>() ? sl.get<DioClient>() : nullptr;
    return client ? QUrl(client->baseUrl()) : QUrl();
}

std::shared_ptr<RouteNavigator> PaymentWaitingPage::routeNavigator()
{
    return sl.isRegistered<RouteNavigator>() ? sl.get<RouteNavigator>() : nullptr;
}

// Reports back as handled each time, so the navigator does not also pop the page.
bool PaymentWaitingPage::handleBack()
{
    exitApp();
    return true;
}

// Shared by the app bar's back button and handleBack(), so both leave the payment the same way.
// The button is hidden at once, without waiting for the ended signal.
void PaymentWaitingPage::exitApp()
{
    m_browser->exitApp();
    m_showWindow->setVisible(false);
}

void PaymentWaitingPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Opened once the page stands in its window, which the gateway's window belongs to.
    if (!m_opened) {
        // Set before the calls below, so a show event that arrives during them, or a later one
        // when the page is shown again, cannot open the payment twice.
        m_opened = true;
        // Called from here and not from the constructor, where a subclass's override would not be
        // reached yet.
        aboutToOpen();
        m_browser->open(m_link, this);
    }
}

// restyle() changes only the children's fonts and palettes, so it does not bring this handler back
// for the page itself.
void PaymentWaitingPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void PaymentWaitingPage::retranslate()
{
    m_message->setText(getTranslated("complete_the_payment_in_its_window"));
    m_showWindow->setButtonLabel(getTranslated("show_payment_window"));
}

void PaymentWaitingPage::restyle()
{
    m_spinner->setColor(WidgetStyle::primary(this));
    m_message->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_message->setPalette(palette);
}

#include "moc_payment_waiting_page.cpp"
