#include "features/product_details/widgets/pdf_preview.h"

#include "helper/desktop_download_helper.h"
#include "helper/fire_and_forget.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QVBoxLayout>

PdfPreview::PdfPreview(const QString &path, QWidget *parent)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this))
{
    setObjectName(QStringLiteral("pdfPreview"));
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setStyleSheet(QStringLiteral("QPdfView { background: white; }"));
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Dark, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    m_view->setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->addWidget(m_view);
    fireAndForget(load(path), "PdfPreview::load");
}

PdfPreview::~PdfPreview()
{
    // The document reads from the buffer: it lets go first.
    m_view->setDocument(nullptr);
    m_document->close();
}

QCoro::Task<void> PdfPreview::load(QString path)
{
    QPointer<PdfPreview> self{this};
    const std::optional<QByteArray> bytes = co_await DesktopDownloadHelper::fetch(path);
    if (!self)
        co_return;
    if (bytes) {
        m_buffer = new QBuffer(this);
        m_buffer->setData(*bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_document->load(m_buffer);
    }
    m_settled = true;
    emit settled();
}
