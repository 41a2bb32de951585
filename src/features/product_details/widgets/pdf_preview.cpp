/*
 * Fetches a PDF in a coroutine and hands its bytes to a page view made by the PDF factory. The
 * constructor picks that view or, with no factory, a blank area, and then starts load() or settles
 * without it. Settled means finished, not shown: a fetch that yields no bytes settles too.
 */
#include "features/product_details/widgets/pdf_preview.h"

#include "common/basewidget/pdf_page_view.h"
#include "helper/desktop_download_helper.h"
#include "helper/fire_and_forget.h"

#include <QPointer>
#include <QVBoxLayout>

PdfPreview::PdfPreview(const QString &path, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pdfPreview"));
    if (PdfPageViewFactory *factory = PdfPageViews::factory()) {
        m_pages = factory->create(this);
        m_area = m_pages->widget();
    } else {
        // The same empty white area as a file that cannot be had.
        m_area = new QWidget(this);
        m_area->setObjectName(QStringLiteral("pdfView"));
        m_area->setAutoFillBackground(true);
        QPalette white = m_area->palette();
        white.setColor(QPalette::Window, Qt::white);
        m_area->setPalette(white);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->addWidget(m_area);
    if (m_pages) {
        fireAndForget(load(path), "PdfPreview::load");
    } else {
        m_settled = true;
        // Announced once the caller has had the chance to connect.
        QMetaObject::invokeMethod(this, &PdfPreview::settled, Qt::QueuedConnection);
    }
}

int PdfPreview::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

// The path is taken by value: once the coroutine suspends, the constructor's reference argument
// may be gone.
QCoro::Task<void> PdfPreview::load(QString path)
{
    QPointer<PdfPreview> self{this};
    const std::optional<QByteArray> bytes = co_await DesktopDownloadHelper::fetch(path);
    // The widget can be deleted during the fetch, and then no member may be touched.
    if (!self)
        co_return;
    if (bytes)
        m_pages->open(*bytes);
    // Set before the signal, so a slot that asks isSettled() gets true.
    m_settled = true;
    emit settled();
}

#include "moc_pdf_preview.cpp"
