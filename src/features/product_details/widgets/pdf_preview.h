#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;

// A preview PDF: fetched whole with a plain request (the file may live on any host, so
// no shop header goes with it) and shown page under page on white.
class PdfPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit PdfPreview(const QString &path, QWidget *parent = nullptr);
    ~PdfPreview() override;

    QPdfDocument *document() const { return m_document; }
    QPdfView *view() const { return m_view; }
    // The document is ready (or the file could not be had).
    bool isSettled() const { return m_settled; }

signals:
    void settled();

private:
    QCoro::Task<void> load(QString path);

    QPdfDocument *m_document;
    QPdfView *m_view;
    QBuffer *m_buffer = nullptr;
    bool m_settled = false;
};
