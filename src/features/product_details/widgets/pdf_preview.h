#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class PdfPageView;

// A preview PDF: fetched whole with a plain request (the file may live on any host, so
// no shop header goes with it) and shown page under page on white.
class PdfPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit PdfPreview(const QString &path, QWidget *parent = nullptr);

    // The white area the pages show in.
    QWidget *pageArea() const { return m_area; }
    // Pages on show: 0 until the document has loaded, and when it cannot be shown.
    int pageCount() const;
    // The document is ready (or the file could not be had, or not be shown here).
    bool isSettled() const { return m_settled; }

signals:
    void settled();

private:
    QCoro::Task<void> load(QString path);

    // Null when the PDF module cannot be loaded: the area then stays empty.
    PdfPageView *m_pages = nullptr;
    QWidget *m_area = nullptr;
    bool m_settled = false;
};
