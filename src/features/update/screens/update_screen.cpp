/*
 * Builds a page with a picture, two texts and a button that opens the configured store link. The
 * link is looked up at each click and not stored, so a configuration that arrives after the page
 * was built is still used. The constructor sets up the widgets once, and restyle() gives them
 * sizes and colours again on each resize or palette change.
 */
#include "features/update/screens/update_screen.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"
#include "helper/color_helper.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPicture = QStringLiteral(":/assets/images/update.png");

// Gives nothing while there is no context, no registered configuration, no loaded model or no
// Android entry in it. Each step is checked before the next one reads through it.
std::optional<QString> storeLink()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ShopConfiguration>())
        return std::nullopt;
    const auto &config = context->read<ShopConfiguration>()->configModel;
    if (!config || !config->user_app_version_control || !config->user_app_version_control->for_android)
        return std::nullopt;
    return config->user_app_version_control->for_android->link;
}

} // namespace

UpdateScreen::UpdateScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpdateScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    // This stretch and the one after the message share the spare height, which centres picture and
    // texts and keeps the button at the bottom.
    column->addStretch();

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("updatePicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);

    m_title = new QLabel(getTranslated("update"), this);
    m_title->setObjectName(QStringLiteral("updateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    m_message = new QLabel(getTranslated("your_app_is_deprecated"), this);
    m_message->setObjectName(QStringLiteral("updateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    column->addWidget(m_message);

    column->addStretch();
    m_button = new QPushButton(getTranslated("update_now"), this);
    m_button->setObjectName(QStringLiteral("updateNowButton"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setMinimumHeight(45);
    column->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &UpdateScreen::updateNow);

    restyle();
}

void UpdateScreen::updateNow()
{
    // Should the page be destroyed while the link is being opened, this pointer turns null and the
    // message is skipped.
    QPointer<UpdateScreen> self(this);
    const std::optional<QString> link = storeLink();
    if (link && !link->trimmed().isEmpty()) {
        // Strict parsing makes a malformed link invalid instead of repairing it.
        const QUrl url(link->trimmed(), QUrl::StrictMode);
        // Only web links: a configuration must not send the user to a file, a script
        // or another program's scheme.
        if (UrlOpener::isWebLink(url) && UrlOpener::open(url))
            return;
    }
    // A missing or blank link, one that is not a web link and one that fails to open all end here.
    if (self)
        showCustomSnackBar(getTranslated("can_not_launch"), true);
}

void UpdateScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    restyle();
}

void UpdateScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void UpdateScreen::restyle()
{
    // Sizes follow the window's height, as on a phone screen.
    const int windowHeight = qMax(1, window()->height());
    // For a window 900 high the picture is 360 square, the title font size 20 and the message font
    // size 15, fractions cut off. The lower bound of 1 avoids empty sizes in a tiny window.
    const int side = qMax(1, int(windowHeight * 0.4));
    m_picture->setFixedSize(side, side);
    // Rendered again for each size and in the primary colour, so a palette change has to come
    // through here too.
    m_picture->setPixmap(AssetPicture::render(kPicture, QSize(side, side), WidgetStyle::primary(this)));

    QFont titleFont = WidgetStyle::font(qMax(1, int(windowHeight * 0.023)), QFont::Bold);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::primary(this))));

    QFont messageFont = WidgetStyle::font(qMax(1, int(windowHeight * 0.0175)), QFont::Light);
    m_message->setFont(messageFont);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::disabledColor(this))));
}

#include "moc_update_screen.cpp"
