/*
 * Shows a sample file in a box whose content and size depend on the file type. The type is read
 * from the path once, in the constructor, and then decides three things: the content widget, the
 * share of the window's height in boxSize, and the fill in paintEvent. Types with a preview get a
 * header with the name and a close button; the rest get a DownloadPreview, which brings its own
 * button. Either button ends in closeDialog().
 */
#include "features/product_details/widgets/preview_dialog.h"

#include "app_context.h"
#include "common/basewidget/dialog_frame.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/audio_preview.h"
#include "features/product_details/widgets/download_preview.h"
#include "features/product_details/widgets/image_preview.h"
#include "features/product_details/widgets/pdf_preview.h"
#include "features/product_details/widgets/video_preview.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The switch has no default, so a compiler can warn about a new type that is not handled; until
// then such a type gets 0.4.
double PreviewDialog::heightShare(PreviewType type)
{
    switch (type) {
    case PreviewType::image:
    case PreviewType::pdf:
        return 0.8;
    case PreviewType::video:
        return 0.3;
    case PreviewType::audio:
        return 0.15;
    case PreviewType::others:
        break;
    }
    return 0.4;
}

// The width follows the window's height, not its width. In a 1280 by 800 window a video box is 720
// by 240 as long as the insets leave room; in one 400 wide, 720 does not fit and the width becomes
// 400 - 2 * kInset.
QSize PreviewDialog::boxSize(PreviewType type, QSize window)
{
    // 90 % of the height is wider than a phone's window: the box stays inside it.
    const int width = std::min(int(0.9 * window.height()), window.width() - 2 * kInset);
    const int height = std::min(int(heightShare(type) * window.height()), window.height() - 2 * kInset);
    // A window smaller than its two insets gives a negative number, which is raised to 0 to keep
    // the size valid.
    return {std::max(0, width), std::max(0, height)};
}

// The parent must not be null, since the icon colour is taken from it. No click is connected here;
// that is left to the caller.
QToolButton *PreviewDialog::makeCloseButton(QWidget *parent)
{
    auto *close = new QToolButton(parent);
    close->setObjectName(QStringLiteral("previewClose"));
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::hintColor(parent), 22));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(getTranslated("close"));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px; }"));
    return close;
}

PreviewDialog::PreviewDialog(const QString &path, const QString &name, const QString &key, QWidget *parent)
    : QWidget(parent), m_type(ProductDetailsController::getFileType(path))
{
    setObjectName(QStringLiteral("previewDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only this branch uses key, and only the other one uses name. Both have to set m_close,
    // because it is connected after them.
    if (m_type == PreviewType::others) {
        auto *download = new DownloadPreview(path, key, this);
        m_close = download->closeButton();
        m_content = download;
        column->addWidget(download);
    } else {
        // The header: the name on one line and the close button at the end.
        auto *header = new QWidget(this);
        header->setObjectName(QStringLiteral("previewHeader"));
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(12, 4, 4, 4);
        auto *title = new ElidedLabel(name, header);
        title->setObjectName(QStringLiteral("previewTitle"));
        title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
        title->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::textColor(this).name()));
        m_close = makeCloseButton(header);
        row->addWidget(title, 1);
        row->addWidget(m_close);
        column->addWidget(header);
        switch (m_type) {
        case PreviewType::image:
            m_content = new ImagePreview(path, this);
            break;
        case PreviewType::pdf:
            m_content = new PdfPreview(path, this);
            break;
        case PreviewType::video:
            m_content = new VideoPreview(path, this);
            break;
        case PreviewType::audio:
            m_content = new AudioPreview(path, this);
            break;
        // Ruled out by the branch above; listed so that the switch names each type.
        case PreviewType::others:
            break;
        }
        column->addWidget(m_content, 1);
    }
    connect(m_close, &QToolButton::clicked, this, &PreviewDialog::closeDialog);
}

void PreviewDialog::closeDialog()
{
    // Only a dialog inside the navigator is closed as its overlay; one shown on its own, or under
    // another parent, is closed as a plain widget.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

QSize PreviewDialog::windowSize() const
{
    const QWidget *top = window();
    // When the dialog is its own window, its size cannot serve as the measure, because the size
    // hint would then depend on itself. The navigator's size is used instead, and a fixed size
    // when there is no navigator either.
    if (top && top != this)
        return top->size();
    if (Navigator *navigator = navigatorKey.navigator())
        return navigator->size();
    return {1280, 800};
}

QSize PreviewDialog::sizeHint() const
{
    // Worked out anew on each call, so the hint follows a window that has changed size.
    return boxSize(m_type, windowSize());
}

void PreviewDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    DialogFrame::seeThrough(this);
    DialogFrame::keepCentred(this);
}

void PreviewDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = WidgetStyle::cardColor(this);
    if (m_type != PreviewType::others) {
        // The hint colour at half strength, over the page's card colour so that the
        // dimmed page does not show through the box.
        painter.setBrush(fill);
        // This opaque coat comes first and the half-transparent one goes over it: a white card
        // under a hint grey of 128 ends near 191. For the download card only the single coat below
        // is painted.
        painter.drawRoundedRect(rect(), kRadius, kRadius);
        fill = WidgetStyle::hintColor(this);
        fill.setAlphaF(0.5);
    }
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), kRadius, kRadius);
}

#include "moc_preview_dialog.cpp"
