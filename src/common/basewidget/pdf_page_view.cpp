/*
 * Passes each request for the PDF view on to one shared module object, which gives either the
 * factory or the reason there is none.
 */
#include "common/basewidget/pdf_page_view.h"

#include "helper/program_module.h"

namespace {

// Made on first use and shared by the functions below, so a path set through one applies to the
// others.
ProgramModule &module()
{
    static ProgramModule pdfView(QStringLiteral("qorvel-pdf-view.so"));
    return pdfView;
}

} // namespace

PdfPageViewFactory *PdfPageViews::factory()
{
    return module().as<PdfPageViewFactory>();
}

QString PdfPageViews::unavailableReason()
{
    return module().reasonWithout<PdfPageViewFactory>(QStringLiteral("PDF view"));
}

void PdfPageViews::setPluginPath(const QString &path)
{
    module().setPath(path);
}
