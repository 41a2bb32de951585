#include "features/address/widgets/remove_from_address_bottom_sheet.h"

#include "common/basewidget/custom_asset_image_widget.h"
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

    auto *handle = new QWidget;
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.5); border-radius: 2px;"));
    auto *picture = new CustomAssetImageWidget(QStringLiteral("assets/images/remove_address.png"),
                                               CustomAssetImageWidget::Params{.height = 60});
    auto *title = new QLabel(getTranslated("remove_this_address"));
    title->setObjectName(QStringLiteral("title"));
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(getTranslated("address_will_remove"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setProperty("hint", true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_remove, 1);
    layout->addLayout(buttons);
}

void RemoveFromAddressBottomSheet::close()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void RemoveFromAddressBottomSheet::remove()
{
    if (AddressController *addresses = AddressViews::addresses())
        fireAndForget(addresses->deleteAddress(m_args.addressId), "Delete an address");
    close();
}
