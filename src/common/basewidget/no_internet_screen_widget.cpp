/*
 * Builds a centred column of picture, text and optional button once, in the constructor. The
 * translation key is stored rather than the translated text, so retranslate() can produce the
 * wording again on a language change, while applyStyle() renews font and colour on a palette or
 * style change.
 */
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPictureHeight = 150;
constexpr int kButtonWidth = 240;
} // namespace

// Empty arguments are swapped for the defaults here: an empty message becomes the key
// "no_data_found". m_picture is built from m_icon, so m_icon must stay declared before it in the
// class.
NoInternetOrDataScreenWidget::NoInternetOrDataScreenWidget(const QString &message, const QString &icon,
                                                           bool isShowButton, QWidget *parent)
    : QWidget(parent)
    , m_message(message.isEmpty() ? QString::fromLatin1(kDefaultMessage) : message)
    , m_icon(icon.isEmpty() ? QString::fromLatin1(kDefaultIcon) : icon)
    , m_picture(new CustomAssetImageWidget(m_icon, {.height = kPictureHeight}))
    , m_label(new QLabel)
{
    setObjectName(QStringLiteral("noInternetOrDataScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_label->setObjectName(QStringLiteral("emptyStateMessage"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    column->addWidget(m_label);
    if (isShowButton) {
        // The navigator is looked up at the tap, since the widget may not have its final place
        // while it is being built.
        m_button = new CustomButton({.onTap = [this] { StartRoutes::openDashBoardAsOnlyPage(StartRoutes::navigatorFor(this)); },
                                     .isBorder = true});
        m_button->setObjectName(QStringLiteral("continueShoppingButton"));
        m_button->setFixedWidth(kButtonWidth);
        // Comes on top of the column's own spacing: 16 + 8 leaves 24 pixels above the button.
        column->addSpacing(8);
        column->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    applyStyle();
    retranslate();
}

void NoInternetOrDataScreenWidget::retranslate()
{
    m_label->setText(getTranslated(m_message));
    // Stays null when the constructor got isShowButton as false.
    if (m_button)
        m_button->setButtonLabel(getTranslated("continue_shopping"));
}

void NoInternetOrDataScreenWidget::applyStyle()
{
    m_label->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    // Only the text colour changes in this copy. The palette is set on the label, so this widget
    // gets no PaletteChange from it and changeEvent() is not entered again.
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, WidgetStyle::textColor(this));
    m_label->setPalette(pal);
}

void NoInternetOrDataScreenWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

#include "moc_no_internet_screen_widget.cpp"
