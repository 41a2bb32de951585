/*
 * Shows a login prompt as a bottom sheet on a Navigator and acts on its two buttons. open() finds
 * the navigator, builds the sheet and hands it over; closeSheet() and login() later find the
 * navigator again from the sheet itself and close the sheet through it. The constructor makes the
 * children once, and changeEvent() then renews only their texts or their colours. The card behind
 * them is drawn by paintEvent().
 */
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 20;
constexpr int kPictureHeight = 90;

// A small bar that is decoration only. It reads its colour at each paint, so applyStyle() has
// nothing to set on it.
class DragHandle : public QWidget
{
public:
    DragHandle()
    {
        setFixedSize(48, 5);
        // Mouse events over the bar go to the sheet beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(WidgetStyle::hintColor(this));
        p.setOpacity(0.5);
        // The radius is half the height of 5, which makes both ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 2.5, 2.5);
    }
};
} // namespace

NotLoggedInBottomSheetWidget::NotLoggedInBottomSheetWidget(QWidget *parent)
    : QWidget(parent), m_title(new QLabel), m_message(new QLabel)
{
    setObjectName(QStringLiteral("notLoggedInBottomSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 24);
    column->setSpacing(10);
    column->addWidget(new DragHandle, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/login_icon.png"),
                                                 {.height = kPictureHeight}),
                      0, Qt::AlignHCenter);
    m_title->setObjectName(QStringLiteral("pleaseLoginTitle"));
    m_message->setObjectName(QStringLiteral("needToLoginMessage"));
    // The order in the braces is the order on the sheet, title above message. Plain text shows any
    // markup in a translation as it is written.
    for (QLabel *label : {m_title, m_message}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel = new CustomButton({.onTap = [this] { closeSheet(); }});
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_login = new CustomButton({.onTap = [this] { login(); }});
    m_login->setObjectName(QStringLiteral("loginButton"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_login);
    column->addLayout(buttons);
    // Both calls use the buttons, whose pointers have no initial value in the class, so they must
    // come after the buttons are made.
    applyStyle();
    retranslate();
}

NotLoggedInBottomSheetWidget *NotLoggedInBottomSheetWidget::open(QWidget *context)
{
    Navigator *navigator = StartRoutes::navigatorFor(context);
    // Checked before the sheet is created, so that nothing is left without an owner; the caller
    // must expect null.
    if (!navigator)
        return nullptr;
    auto *sheet = new NotLoggedInBottomSheetWidget;
    navigator->showBottomSheet(sheet);
    return sheet;
}

void NotLoggedInBottomSheetWidget::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void NotLoggedInBottomSheetWidget::login()
{
    // The sheet goes first, then the login screen opens over the page below it.
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!navigator)
        return;
    // The local pointer was fetched while the sheet was still open. It is all the next call needs,
    // so nothing reads the sheet once it is closed.
    navigator->closeOverlay(this);
    StartRoutes::openLoginScreen(navigator);
}

void NotLoggedInBottomSheetWidget::retranslate()
{
    m_title->setText(getTranslated("please_login"));
    m_message->setText(getTranslated("need_to_login"));
    m_cancel->setButtonLabel(getTranslated("cancel"));
    m_login->setButtonLabel(getTranslated("login"));
}

void NotLoggedInBottomSheetWidget::applyStyle()
{
    WidgetStyle::styleTitleAndMessage(this, m_title, m_message);
    // The quiet button: a soft grey face with the body text colour.
    const bool dark = WidgetStyle::isDark(this);
    // fromRgba() reads the number as alpha, red, green, blue: 0xFF2A3A42 is opaque with 42, 58,
    // 66. Without the leading FF the colour would be fully transparent.
    m_cancel->setBackgroundColor(dark ? QColor::fromRgba(0xFF2A3A42) : QColor::fromRgba(0xFFEEF1F4));
    m_cancel->setTextColor(WidgetStyle::textColor(this));
    // The card colour is read in paintEvent(), so the sheet itself has to be repainted as well as
    // its children.
    update();
}

void NotLoggedInBottomSheetWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the inside of the path is filled; the corners cut off by the 20 pixel radius stay
    // unpainted.
    p.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), kRadius), WidgetStyle::cardColor(this));
}

void NotLoggedInBottomSheetWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

#include "moc_not_logged_in_bottom_sheet_widget.cpp"
