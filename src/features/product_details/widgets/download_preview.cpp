/*
 * Lays out a card for a file offered as a download, with a button that shares its place with a
 * spinner. A tap runs download(), which looks for the handle of the dialog around the card and
 * hands it to the controller with key and path. The controller's isDownloading flag is the only
 * busy state; its changed signal leads to refresh(), which swaps button and spinner.
 */
#include "features/product_details/widgets/download_preview.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/preview_dialog.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// The close button is created here but not connected; PreviewDialog takes it through closeButton()
// and connects it.
DownloadPreview::DownloadPreview(const QString &path, const QString &key, QWidget *parent)
    : QWidget(parent), m_path(path), m_key(key), m_close(PreviewDialog::makeCloseButton(this)),
      m_button(new CustomButton({}, this)), m_spinner(new SpinnerWidget(this, 28))
{
    setObjectName(QStringLiteral("downloadPreview"));
    // Without a context or a registered controller m_details stays null: the card still shows, but
    // a tap on the download button does nothing.
    if (navigatorKey.currentContext() && sl.isRegistered<ProductDetailsController>())
        m_details = navigatorKey.currentContext()->read<ProductDetailsController>();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 8, 16);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_close);
    column->addLayout(top);
    column->addStretch(1);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("downloadPreviewIcon"));
    picture->setPixmap(AssetPicture::render(QStringLiteral("assets/images/download_preview_icon.png"), QSize(50, 50)));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto *title = new QLabel(getTranslated("download_preview_file"), this);
    title->setObjectName(QStringLiteral("downloadPreviewTitle"));
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::textColor(this).name()));
    column->addWidget(title);
    auto *name = new QLabel(key, this);
    name->setObjectName(QStringLiteral("downloadPreviewName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    column->addWidget(name);
    column->addSpacing(8);
    m_button->setObjectName(QStringLiteral("downloadNow"));
    m_button->setButtonLabel(getTranslated("download_now"));
    m_button->setFixedWidth(kButtonWidth);
    m_button->setOnTap([this] { download(); });
    m_spinner->setColor(WidgetStyle::primary(this));
    auto *control = new QHBoxLayout;
    control->addStretch(1);
    control->addWidget(m_button);
    control->addWidget(m_spinner);
    control->addStretch(1);
    column->addLayout(control);
    column->addStretch(1);
    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &DownloadPreview::refresh);
    // A download may already be running when the card opens, so the first state is read here and
    // not left to the next signal.
    refresh();
}

void DownloadPreview::download()
{
    // The flag belongs to the controller, so one running download also blocks a tap in another
    // card that uses the same controller.
    if (!m_details || m_details->isDownloading)
        return;
    // The download closes this dialog when it is over, and only this one.
    OverlayHandle dialog;
    // The search climbs from the parent and stops at the first preview dialog with a non-null
    // handle.
    for (QWidget *w = parentWidget(); w && dialog.isNull(); w = w->parentWidget())
        if (auto *preview = qobject_cast<PreviewDialog *>(w))
            dialog = preview->overlayHandle();
    // With no handle from a preview dialog, the navigator is asked about this widget and then its
    // ancestors in turn; if it knows none of them, a null handle goes to the controller.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && dialog.isNull())
        for (QWidget *w = this; w && dialog.isNull(); w = w->parentWidget())
            dialog = navigator->overlayHandleOf(w);
    fireAndForget(m_details->previewDownload(m_key, m_path, dialog), "ProductDetailsController::previewDownload");
}

void DownloadPreview::refresh()
{
    const bool busy = m_details && m_details->isDownloading;
    m_button->setVisible(!busy);
    m_spinner->setVisible(busy);
}

#include "moc_download_preview.cpp"
