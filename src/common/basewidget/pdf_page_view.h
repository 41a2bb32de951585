#pragma once
#include <QByteArray>
#include <QString>
#include <QtPlugin>

class QWidget;

// A PDF document's pages, one under the other, as wide as the view, on white.
class PdfPageView
{
public:
    virtual ~PdfPageView() = default;
    // The view itself, owned by the parent it was made with.
    virtual QWidget *widget() = 0;
    // Shows the document whose whole file is bytes (kept by the view); a file that does
    // not read shows no page.
    virtual void open(const QByteArray &bytes) = 0;
    // Pages of the document on show: 0 until it has loaded, or when it did not read.
    virtual int pageCount() const = 0;
};

// The PDF libraries live in a module of their own (a start never maps them); this is
// what the program asks of it.
class PdfPageViewFactory
{
public:
    virtual ~PdfPageViewFactory() = default;
    virtual PdfPageView *create(QWidget *parent) = 0;
};

#define QorvelPdfPageViewFactory_iid "org.qorvel.PdfPageViewFactory/1"
Q_DECLARE_INTERFACE(PdfPageViewFactory, QorvelPdfPageViewFactory_iid)

// Finds and loads the module on first use.
namespace PdfPageViews {
// Null when the module cannot be loaded.
PdfPageViewFactory *factory();
// Why factory() is null ("" while it is not).
QString unavailableReason();
// Where the module is looked for (tests).
void setPluginPath(const QString &path);
} // namespace PdfPageViews
