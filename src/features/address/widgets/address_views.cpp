#include "features/address/widgets/address_views.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/location/controllers/location_controller.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace AddressViews {

AddressController *addresses()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<AddressController>())
        return nullptr;
    return context->read<AddressController>();
}

LocationController *location()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<LocationController>())
        return nullptr;
    return context->read<LocationController>();
}

void layOutPage(QWidget *page, QWidget *appBar, QWidget *body)
{
    body->setMaximumWidth(820);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(body, 100);
    centre->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addLayout(centre, 1);
}

} // namespace AddressViews
