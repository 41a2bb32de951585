#include "common/basewidget/show_custom_top_sheet_widget.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"

QWidget *showCustomTopSheetWidget(QWidget *context, QWidget *child)
{
    Navigator *navigator = StartRoutes::navigatorFor(context);
    if (!navigator) {
        delete child;
        return nullptr;
    }
    return navigator->showTopSheet(child);
}
