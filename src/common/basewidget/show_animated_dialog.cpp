#include "common/basewidget/show_animated_dialog.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"

#include <QWidget>

QWidget *showAnimatedDialog(QWidget *context, QWidget *dialog)
{
    if (!dialog)
        return nullptr;
    Navigator *navigator = StartRoutes::navigatorFor(context);
    if (!navigator) {
        delete dialog;
        return nullptr;
    }
    return navigator->showAnimatedDialog(dialog, true);
}
