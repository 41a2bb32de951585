/*
 * Shows the shop's maintenance notice and leaves it once a fresh configuration says maintenance is
 * over. The constructor builds the widgets once; rebuild() then fills them from the shop
 * configuration and ends in restyle(), which sets sizes, fonts and colours. A change of the
 * configuration or language runs rebuild(), a resize or palette change only restyle(). Separately,
 * the application becoming active leads through onApplicationStateChanged() to recheck(), which
 * reloads the configuration and either opens the dashboard or leaves the page standing. m_checking
 * and m_lastCheck keep these checks from overlapping or coming too often.
 */
#include "features/maintenance/screens/maintenance_screen.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "features/splash/splash_routes.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kPicture = QStringLiteral(":/assets/images/maintenance.png");
// Shared by all instances, so setRecheckInterval() also affects a page that is already open.
std::chrono::milliseconds g_recheckInterval = MaintenanceScreen::defaultRecheckInterval;

// A thin dashed rule across the column.
class DashedLine final : public QWidget
{
public:
    explicit DashedLine(QWidget *parent) : QWidget(parent) { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(WidgetStyle::hintColor(this), 1, Qt::CustomDashLine);
        // Dash lengths count in pen widths; with a pen 1 wide this gives 5 on and 4 off.
        pen.setDashPattern({5, 4});
        painter.setPen(pen);
        const int y = height() / 2;
        painter.drawLine(0, y, width(), y);
    }
};

ShopConfiguration *shopConfiguration() { return runController<ShopConfiguration>(); }

// The text the configuration gives, when it gives one that is not blank.
std::optional<QString> given(const std::optional<QString> &text)
{
    if (text && !text->trimmed().isEmpty())
        return text->trimmed();
    return std::nullopt;
}

// The record's texts use "null" where the shop left a value out.
bool usable(const QString &value)
{
    const QString trimmed = value.trimmed();
    return !trimmed.isEmpty() && trimmed.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

} // namespace

void MaintenanceScreen::setRecheckInterval(std::chrono::milliseconds interval) { g_recheckInterval = interval; }

MaintenanceScreen::MaintenanceScreen(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_picture(new QLabel(m_column))
    , m_title(new QLabel(m_column))
    , m_body(new QLabel(m_column))
    , m_gap(new QWidget(m_column))
    , m_separator(new DashedLine(m_column))
    , m_callHint(new QLabel(m_column))
    , m_phone(new LinkButton({}, m_column))
    , m_email(new LinkButton({}, m_column))
{
    setObjectName(QStringLiteral("MaintenanceScreen"));
    m_title->setObjectName(QStringLiteral("maintenanceTitle"));
    m_body->setObjectName(QStringLiteral("maintenanceBody"));
    m_separator->setObjectName(QStringLiteral("maintenanceSeparator"));
    m_callHint->setObjectName(QStringLiteral("maintenanceCallHint"));
    m_phone->setObjectName(QStringLiteral("maintenancePhone"));
    m_email->setObjectName(QStringLiteral("maintenanceEmail"));
    // Numbers and addresses read left to right in either language.
    m_phone->setLayoutDirection(Qt::LeftToRight);
    m_email->setLayoutDirection(Qt::LeftToRight);

    m_picture->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {m_title, m_callHint}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    m_body->setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
    m_body->setWordWrap(true);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *column = new QVBoxLayout(m_column);
    // This stretch and the one at the end share the spare height, which centres the content while
    // it is shorter than the viewport.
    column->addStretch();
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(m_title);
    column->addSpacing(8);
    column->addWidget(m_body);
    column->addWidget(m_gap);
    column->addWidget(m_separator);
    column->addWidget(m_callHint);
    column->addSpacing(6);
    column->addWidget(m_phone, 0, Qt::AlignHCenter);
    column->addWidget(m_email, 0, Qt::AlignHCenter);
    column->addStretch();

    m_scroll->setObjectName(QStringLiteral("maintenanceScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, so the labels wrap instead of running off sideways,
    // where no scroll bar is offered.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_column);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns the widget's background filling on.
    m_column->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);

    // The number is read from the member at the click, so the link follows the latest rebuild()
    // without being connected again.
    connect(m_phone, &LinkButton::clicked, this, [this] { UrlOpener::open(UrlOpener::telephone(m_phoneNumber)); });
    connect(m_email, &LinkButton::clicked, this, [this] { UrlOpener::open(UrlOpener::mail(m_emailAddress)); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &MaintenanceScreen::onApplicationStateChanged);

    // The destructor undoes this by passing the same pointer, so the configuration side does not
    // keep a page that is gone.
    SplashFeature::setMaintenancePage(this);
    // A record read while the page shows may change what it says.
    if (ShopConfiguration *splash = shopConfiguration())
        connect(splash, &ChangeNotifier::changed, this, &MaintenanceScreen::rebuild);
    rebuild();
}

MaintenanceScreen::~MaintenanceScreen()
{
    SplashFeature::leaveMaintenancePage(this);
}

bool MaintenanceScreen::handleBack()
{
    SplashFeature::leaveMaintenancePage();
    return true;
}

void MaintenanceScreen::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive || m_checking)
        return;
    // The timer is invalid until the first check, so the first activation goes through at once.
    // After that the time counts from the start of the last check: with the default 30000 ms,
    // coming back after 12 s does nothing, after 31 s it checks again.
    if (m_lastCheck.isValid() && m_lastCheck.elapsed() < g_recheckInterval.count())
        return;
    m_lastCheck.start();
    fireAndForget(recheck(), "Maintenance check");
}

QCoro::Task<void> MaintenanceScreen::recheck()
{
    // The page or the configuration holder may be destroyed while the coroutine waits, so both are
    // watched through a QPointer and no member is touched after the wait until `self` has been
    // tested.
    QPointer<MaintenanceScreen> self(this);
    ShopConfiguration *splash = shopConfiguration();
    if (!splash)
        co_return;
    QPointer<ShopConfiguration> holder(splash);
    // Set before the wait, so that an activation arriving meanwhile does not start a second check.
    m_checking = true;
    const bool fresh = co_await SplashFeature::reloadConfiguration();
    if (!self)
        co_return;
    m_checking = false;
    // Maintenance counts as over only on a fresh read with a model present; a failed read keeps
    // the page up.
    const bool over = fresh && holder && holder->configModel && !SplashFeature::maintenanceApplies(*holder->configModel);
    Navigator *navigator = navigatorKey.navigator();
    if (over && navigator) {
        StartRoutes::openDashBoardAsOnlyPage(navigator);
        Q_EMIT recheckFinished(true);
        co_return;
    }
    Q_EMIT recheckFinished(false);
}

void MaintenanceScreen::rebuild()
{
    const ShopConfiguration *splash = shopConfiguration();
    const ConfigModel *config = splash ? splash->config() : nullptr;
    // Stays default-constructed when the configuration or its maintenance part is missing; the
    // lines below then work without further null checks.
    MaintenanceMessages messages;
    if (config && config->maintenance_mode && config->maintenance_mode->maintenance_messages)
        messages = *config->maintenance_mode->maintenance_messages;

    const std::optional<QString> title = given(messages.maintenance_message);
    const std::optional<QString> body = given(messages.message_body);
    m_title->setText(title.value_or(getTranslated("maintenance_title")));
    m_body->setText(body.value_or(getTranslated("maintenance_body")));

    m_phoneNumber = config ? config->company_phone.trimmed() : QString();
    m_emailAddress = config ? config->company_email.value_or(QString()).trimmed() : QString();
    // A link is offered only when the shop gave something to call or write to.
    const bool phone = messages.business_number == 1 && usable(m_phoneNumber);
    const bool email = messages.business_email == 1 && usable(m_emailAddress);
    // The rule divides the shop's own words from the links, so it stays hidden when both texts are
    // the translated defaults, even if a link shows.
    m_separator->setVisible((phone || email) && (title || body));
    m_callHint->setVisible(phone || email);
    m_callHint->setText(getTranslated("any_query_feel_free_to_call"));
    m_phone->setVisible(phone);
    m_phone->setText(m_phoneNumber);
    m_phone->setToolTip(m_phoneNumber);
    m_email->setVisible(email);
    m_email->setText(m_emailAddress);
    m_email->setToolTip(m_emailAddress);
    // Comes last and also runs on the first build, so new content is styled without waiting for a
    // resize.
    restyle();
}

void MaintenanceScreen::restyle()
{
    // Sizes follow the window's height, as the page was drawn for a phone.
    const int windowHeight = std::max(1, window()->height());
    const int margin = std::max(4, int(windowHeight * 0.025));
    // On wide windows the text keeps a readable line length.
    const int columnWidth = std::min(std::max(1, width() - 2 * margin), 620);
    // Centres the column by widening the side margins. At margin 20, a page 1000 wide gets a 620
    // column and 190 on each side; a page 400 wide gets 360 and keeps the plain 20.
    const int sideMargin = std::max(margin, (width() - columnWidth) / 2);
    static_cast<QVBoxLayout *>(m_column->layout())->setContentsMargins(sideMargin, margin, sideMargin, margin);

    // The limits hold the picture in bounds: a window 300 high would give 90 and gets 96, one 1000
    // high would give 300 and gets 280.
    const int side = std::clamp(int(windowHeight * 0.3), 96, 280);
    m_picture->setFixedSize(side, side);
    // Rendered again for each size and pixel ratio rather than scaling an earlier pixmap, which
    // would blur.
    m_picture->setPixmap(AssetPicture::render(kPicture, QSize(side, side), std::nullopt, ImageFit::contain,
                                              devicePixelRatioF()));
    m_gap->setFixedHeight(int(windowHeight * 0.07));

    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    // The colour is written into the style sheet as fixed text, so it does not follow the palette
    // by itself; changeEvent() has to call restyle() again.
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::textColor(this))));
    m_body->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_body->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::hintColor(this))));
    m_callHint->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
    m_callHint->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::textColor(this))));
    m_phone->setFontPixelSize(WidgetStyle::fontSizeLarge());
    m_email->setFontPixelSize(WidgetStyle::fontSizeLarge());
}

void MaintenanceScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new language changes the fallback texts, so it needs the full rebuild(), which restyles as
    // well; a palette change leaves the texts alone.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    else if (event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { restyle(); });
}

void MaintenanceScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    restyle();
}

#include "moc_maintenance_screen.cpp"
