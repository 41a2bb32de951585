/*
 * Fills a page with a login prompt and two ways out, a login button and a link to the dashboard.
 * Both look up the navigator from this widget when pressed and pass it to StartRoutes. The
 * constructor builds the column once; after that changeEvent() calls retranslate() for a new
 * language and applyStyle() for a new palette or style, so the widgets are reused rather than
 * rebuilt.
 */
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPictureHeight = 110;
constexpr int kButtonWidth = 240;
} // namespace

NotLoggedInWidget::NotLoggedInWidget(std::optional<QString> messageKey, QWidget *parent)
    : QWidget(parent), m_messageKey(std::move(messageKey)), m_title(new QLabel), m_message(new QLabel)
{
    setObjectName(QStringLiteral("notLoggedIn"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // This stretch and the equal one at the end share the spare height, which keeps the content in
    // the middle.
    column->addStretch(1);
    column->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/login_icon.png"),
                                                 {.height = kPictureHeight}),
                      0, Qt::AlignHCenter);
    m_title->setObjectName(QStringLiteral("pleaseLoginTitle"));
    m_message->setObjectName(QStringLiteral("notLoggedInMessage"));
    for (QLabel *label : {m_title, m_message}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    m_login = new CustomButton({.onTap = [this] { StartRoutes::openLoginScreen(StartRoutes::navigatorFor(this)); }});
    m_login->setObjectName(QStringLiteral("loginButton"));
    // The width stays the same whatever the length of the translated label.
    m_login->setFixedWidth(kButtonWidth);
    column->addSpacing(8);
    column->addWidget(m_login, 0, Qt::AlignHCenter);
    m_backToHome = new LinkButton;
    m_backToHome->setObjectName(QStringLiteral("backToHomeButton"));
    // Having this widget as the context object ends the connection when the widget is destroyed,
    // so the captured pointer is not used after that.
    connect(m_backToHome, &LinkButton::clicked, this,
            [this] { StartRoutes::openDashBoardAsOnlyPage(StartRoutes::navigatorFor(this)); });
    column->addWidget(m_backToHome, 0, Qt::AlignHCenter);
    column->addStretch(1);
    applyStyle();
    // Writes to both buttons, whose pointers have no initial value in the class, so it has to
    // follow their creation.
    retranslate();
}

void NotLoggedInWidget::retranslate()
{
    m_title->setText(getTranslated("please_login"));
    // Only an absent key falls back to "need_to_login"; a key that is present but empty is looked
    // up as it is.
    m_message->setText(getTranslated(m_messageKey.value_or(QStringLiteral("need_to_login"))));
    m_login->setButtonLabel(getTranslated("login"));
    m_backToHome->setText(getTranslated("back_to_home"));
}

void NotLoggedInWidget::applyStyle()
{
    WidgetStyle::styleTitleAndMessage(this, m_title, m_message);
}

void NotLoggedInWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The callback captures this widget, and applyStyle() touches just the two labels, so it
    // depends on neither button.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

#include "moc_not_logged_in_widget.cpp"
