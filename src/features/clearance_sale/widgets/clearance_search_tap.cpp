/*
 * Turns a press of the search button into a hint, a new search or the end of the current one, and
 * closes a filter sheet that is still open.
 */
#include "features/clearance_sale/widgets/clearance_search_tap.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "localization/language_constrants.h"

#include <QLineEdit>

void tapClearanceSearch(QLineEdit *box, const ClearanceSearchTap &tap)
{
    const QString text = box->text();
    if (text.isEmpty() && !tap.active) {
        showCustomSnackBar(getTranslated("type_something_to_search_for_products"), true);
        return;
    }
    if (tap.loading)
        return;
    if (!tap.active) {
        tap.search(text.trimmed());
        return;
    }
    box->clear();
    tap.close();
}

void closeClearanceFilterSheet(const QPointer<QWidget> &sheet)
{
    if (!sheet)
        return;
    Navigator *navigator = StartRoutes::navigatorFor(sheet);
    // A live pointer does not prove that the sheet is still open; the navigator must also hold an
    // overlay for it.
    if (navigator && !navigator->overlayHandleOf(sheet).isNull())
        navigator->closeOverlay(sheet.data());
}
