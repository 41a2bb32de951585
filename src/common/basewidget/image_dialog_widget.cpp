/*
 * Shows a picture on a rounded card, with a close button laid over it. The picture fills the
 * dialog through the layout, while the button stays outside the layout and is positioned by hand
 * on resizes and direction changes. Colours and texts are applied once at construction and again
 * when the palette or the language changes. open() shows the dialog through the navigator of the
 * context's page, and closeDialog() goes back the same way when the dialog lies inside a
 * navigator.
 */
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"
#include "helper/color_helper.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Used for both the picture and the card painted behind it, so their corners coincide.
constexpr int kRadius = 10;
constexpr int kCloseSize = 36;
} // namespace

ImageDialog::ImageDialog(const QString &imageUrl, QWidget *parent)
    : QWidget(parent)
    , m_image(new CustomImageWidget(imageUrl, CustomImageWidget::Params{.fit = ImageFit::cover, .radius = kRadius}))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("imageDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_image);
    m_close->setObjectName(QStringLiteral("imageDialogClose"));
    m_close->setAutoRaise(true);
    m_close->setFixedSize(kCloseSize, kCloseSize);
    m_close->setIconSize(QSize(kCloseSize - 6, kCloseSize - 6));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QToolButton::clicked, this, &ImageDialog::closeDialog);
    applyStyle();
}

// Returns null, with no dialog made, when no navigator is found for `context`.
ImageDialog *ImageDialog::open(const QString &imageUrl, QWidget *context)
{
    Navigator *navigator = StartRoutes::navigatorFor(context);
    if (!navigator)
        return nullptr;
    auto *dialog = new ImageDialog(imageUrl);
    navigator->showDialog(dialog);
    return dialog;
}

// A dialog shown outside a navigator has no overlay to take down, so it closes as a plain widget.
void ImageDialog::closeDialog()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

QSize ImageDialog::sizeHint() const { return {420, 420}; }

// The icon and the style sheet hold fixed colours, so they have to be built again for a new
// palette. The disc is round because its radius is half the button's size: 18 for 36.
void ImageDialog::applyStyle()
{
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("cancel"), WidgetStyle::hintColor(this), kCloseSize - 6));
    // A disc of the card colour keeps the button visible on any picture.
    m_close->setStyleSheet(QStringLiteral("QToolButton#imageDialogClose { background: %1; border: none;"
                                          " border-radius: %2px; }")
                               .arg(ColorHelper::css(WidgetStyle::cardColor(this)))
                               .arg(kCloseSize / 2));
    m_close->setToolTip(getTranslated("close"));
    m_close->setAccessibleName(getTranslated("close"));
}

void ImageDialog::placeCloseButton()
{
    // At 420 by 420 the button stands at x 378, y 192, 6 pixels from the right edge; visualRect()
    // mirrors it to x 6 in a right-to-left layout.
    const QRect logical(width() - kCloseSize - 6, (height() - kCloseSize) / 2, kCloseSize, kCloseSize);
    m_close->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
    // The picture joins the dialog after the button and would otherwise be stacked above it.
    m_close->raise();
}

void ImageDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(shape, WidgetStyle::cardColor(this));
}

void ImageDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCloseButton();
}

void ImageDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
        applyStyle();
        break;
    case QEvent::LayoutDirectionChange:
        placeCloseButton();
        break;
    default:
        break;
    }
}

#include "moc_image_dialog_widget.cpp"
