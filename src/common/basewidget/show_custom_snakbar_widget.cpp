#include "common/basewidget/show_custom_snakbar_widget.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include <QDebug>

void showCustomSnackBar(const QString &message, bool isError, bool isToaster)
{
    Q_UNUSED(isToaster);
    Navigator *navigator = navigatorKey.navigator();
    if (!navigator) {
        qDebug().noquote() << "Toast without a window:" << message;
        return;
    }
    navigator->showToast(ToastMessage{message, isError});
}
