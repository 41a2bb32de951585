#include "common/basewidget/show_custom_snakbar_widget.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include <QDebug>

namespace {
// The short display time of a toast.
constexpr int kShortToastMs = 2000;
} // namespace

void showCustomSnackBar(const QString &message, bool isError, bool isToaster)
{
    Q_UNUSED(isToaster);
    // An empty bubble would tell the user nothing.
    if (message.trimmed().isEmpty())
        return;
    auto *context = navigatorKey.currentContext();
    if (!context || !context->navigator()) {
        qDebug().noquote() << "Toast without a window:" << message;
        return;
    }
    context->navigator()->showToast(message, isError, kShortToastMs);
}
