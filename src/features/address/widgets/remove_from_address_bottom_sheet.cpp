/*
 * Asks for confirmation before an address is deleted. Both buttons end in close(), and only the
 * remove button first starts the deletion, using the id from the arguments. The sheet does not
 * report the outcome to its opener.
 */
#include "features/address/widgets/remove_from_address_bottom_sheet.h"

#include "common/basewidget/confirm_sheet_layout.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/widgets/address_views.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The button labels and sheet texts are translated once, here; a language change while the sheet
// is open does not alter them.
RemoveFromAddressBottomSheet::RemoveFromAddressBottomSheet(const RemoveFromAddressArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_cancel(new CustomButton({.onTap = [this] { close(); }, .buttonLabel = getTranslated("cancel"), .isBorder = true}))
    , m_remove(new CustomButton({.onTap = [this] { remove(); }, .buttonLabel = getTranslated("remove")}))
{
    setObjectName(QStringLiteral("RemoveFromAddressBottomSheet"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_cancel->setBackgroundColor(WidgetStyle::cardColor(this));
    m_cancel->setTextColor(WidgetStyle::textColor(this));
    m_remove->setBackgroundColor(WidgetStyle::errorColor(this));

    layOutConfirmSheet(this, QStringLiteral("assets/images/remove_address.png"), getTranslated("remove_this_address"), getTranslated("address_will_remove"), m_cancel, m_remove);
}

void RemoveFromAddressBottomSheet::close()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

// Starts the deletion without awaiting it and closes the sheet straight away, so the sheet is not
// there to show a result. Without a controller it just closes.
void RemoveFromAddressBottomSheet::remove()
{
    if (AddressController *addresses = AddressViews::addresses())
        fireAndForget(addresses->deleteAddress(m_args.addressId), "Delete an address");
    close();
}

#include "moc_remove_from_address_bottom_sheet.cpp"
