/*
 * Builds a bottom card with a drag handle, a picture, a question and two buttons, and closes the
 * program or runs a caller's action from it. The constructor lays out the children without texts;
 * retranslate() and restyle() then fill them in, and changeEvent() runs the same two again when
 * the language or the palette changes. The default card goes through a replaceable quit handler
 * shared by the whole program.
 */
#include "common/sheet/app_exit_card.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// A static inside the function is built on first use, and returning it by reference lets
// setQuitHandler() replace it in place.
std::function<void()> &quitHandler()
{
    static std::function<void()> handler = [] { QCoreApplication::quit(); };
    return handler;
}
} // namespace

void AppExitCard::setQuitHandler(std::function<void()> handler)
{
    // An empty function puts the default back, so the stored handler is never empty when the
    // button calls it.
    quitHandler() = handler ? std::move(handler) : [] { QCoreApplication::quit(); };
}

// The lambda looks the handler up at the tap, not here, so one set after the card was built still
// counts.
AppExitCard::AppExitCard(QWidget *parent)
    : AppExitCard(Texts{"close_the_app", "do_you_want_to_close_and_exit_app", "exit"}, [] { quitHandler()(); }, parent)
{
}

// Texts holds plain pointers that are read again at each language change, so the key strings must
// outlive the card; literals do.
AppExitCard::AppExitCard(const Texts &texts, std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent), m_texts(texts)
{
    setObjectName(QStringLiteral("AppExitCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(12);

    auto *handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.45); border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    CustomAssetImageWidget::Params picture;
    picture.width = 72;
    picture.height = 72;
    column->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/exit_icon.png"), picture, this), 0,
                      Qt::AlignHCenter);

    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    m_question = new QLabel(this);
    m_question->setAlignment(Qt::AlignCenter);
    m_question->setWordWrap(true);
    column->addWidget(m_title);
    column->addWidget(m_question);

    CustomButton::Params cancelParams;
    // Cancelling goes through the navigator that shows the overlay; with no current context or
    // navigator the tap does nothing.
    cancelParams.onTap = [this] {
        if (auto *context = navigatorKey.currentContext(); context && context->navigator())
            context->navigator()->closeOverlay(this);
    };
    m_cancel = new CustomButton(cancelParams, this);
    m_cancel->setObjectName(QStringLiteral("exitCancel"));

    CustomButton::Params exitParams;
    // The confirming button runs only this function; a callback that keeps the program running has
    // to close the card itself.
    exitParams.onTap = std::move(onConfirm);
    m_exit = new CustomButton(exitParams, this);
    m_exit->setObjectName(QStringLiteral("exitConfirm"));

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_exit, 1);
    column->addSpacing(8);
    column->addLayout(row);
    // Both write to the labels and buttons, so they must come after all four have been created.
    retranslate();
    restyle();
}

void AppExitCard::restyle()
{
    // A quiet face that still reads as a button on the card.
    QColor quiet = WidgetStyle::theme(this).colorScheme.tertiaryContainer;
    // Half transparent, so the card colour painted beneath shows through.
    quiet.setAlphaF(0.5);
    m_cancel->setBackgroundColor(quiet);
    m_cancel->setTextColor(WidgetStyle::textColor(this));
}

void AppExitCard::retranslate()
{
    m_title->setText(getTranslated(m_texts.titleKey));
    m_question->setText(getTranslated(m_texts.questionKey));
    m_cancel->setButtonLabel(getTranslated("cancel"));
    m_exit->setButtonLabel(getTranslated(m_texts.confirmKey));
}

void AppExitCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the cancel button stores its colours; paintEvent() asks for the card colour at each
    // paint.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        restyle();
}

void AppExitCard::paintEvent(QPaintEvent *)
{
    // A card with rounded top corners in the theme's card colour.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    const qreal radius = 20;
    // Runs clockwise from the bottom left. With the corner as control point, the first curve goes
    // from (0, 20) to (20, 0); the bottom corners stay square.
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    p.fillPath(path, WidgetStyle::cardColor(this));
}

#include "moc_app_exit_card.cpp"
