// The PDF libraries' side of PdfPageViewFactory, built as a module of its own.
#include "common/basewidget/pdf_page_view.h"

#include <QBuffer>
#include <QObject>
#include <QPdfDocument>
#include <QPdfView>

namespace {

// One document lives as long as the view, while each open() gives it a fresh buffer to read from.
class PdfPages final : public QPdfView, public PdfPageView
{
public:
    explicit PdfPages(QWidget *parent) : QPdfView(parent), m_document(new QPdfDocument(this))
    {
        setObjectName(QStringLiteral("pdfView"));
        setDocument(m_document);
        setPageMode(QPdfView::PageMode::MultiPage);
        setZoomMode(QPdfView::ZoomMode::FitToWidth);
        setFrameShape(QFrame::NoFrame);
        setStyleSheet(QStringLiteral("QPdfView { background: white; }"));
        QPalette white = palette();
        // QPdfView fills the space around the pages with the Dark role, so that role has to be
        // white as well.
        white.setColor(QPalette::Dark, Qt::white);
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::Base, Qt::white);
        setPalette(white);
    }

    ~PdfPages() override
    {
        // The document reads from the buffer: it lets go first.
        setDocument(nullptr);
        m_document->close();
    }

    QWidget *widget() override { return this; }

    void open(const QByteArray &bytes) override
    {
        // The document is closed before its old buffer is deleted, because it may still read from
        // it. The new buffer must be open before load() gets it, and has to stay alive as long as
        // the document uses it.
        m_document->close();
        delete m_buffer;
        m_buffer = new QBuffer(this);
        m_buffer->setData(bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_document->load(m_buffer);
    }

    int pageCount() const override
    {
        // Gives 0 before the first open(), while loading and after a failed load.
        return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
    }

private:
    QPdfDocument *m_document;
    QBuffer *m_buffer = nullptr;
};

class PdfViewPlugin final : public QObject, public PdfPageViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QorvelPdfPageViewFactory_iid)
    Q_INTERFACES(PdfPageViewFactory)

public:
    PdfPageView *create(QWidget *parent) override { return new PdfPages(parent); }
};

} // namespace

#include "pdf_view_plugin.moc"
