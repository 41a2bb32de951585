/*
 * Sends a change of selection while a loading dialog covers the page. The work is a coroutine
 * started without being awaited, so it owns its ids and holds the navigator and the controller
 * weakly.
 */
#include "features/cart/widgets/cart_selection.h"

#include "app_context.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "helper/fire_and_forget.h"

#include <QPointer>

namespace {

QCoro::Task<void> sendSelection(QPointer<Navigator> navigator, QPointer<CartController> cart, std::vector<qint64> ids,
                                bool check)
{
    OverlayHandle loader;
    // Without a navigator the request still goes out, with no dialog.
    if (navigator) {
        auto *content = new CustomLoaderWidget(120);
        content->setObjectName(QStringLiteral("cartSelectionLoader"));
        navigator->showDialog(content, false);
        loader = navigator->overlayHandleOf(content);
    }
    if (cart)
        co_await cart->addRemoveCartSelectedItem(std::move(ids), check);
    // Tested again, because the navigator may have been destroyed during the wait.
    if (navigator)
        navigator->closeOverlay(loader);
}

} // namespace

void CartSelection::send(QWidget *context, std::vector<qint64> ids, bool check)
{
    fireAndForget(sendSelection(StartRoutes::navigatorFor(context), runController<CartController>(), std::move(ids), check),
                  "Cart selection");
}
