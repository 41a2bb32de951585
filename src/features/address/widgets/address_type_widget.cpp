/*
 * Lays out a tinted picture and a shortened address line in one row. The content is taken from the
 * address once, at construction; afterwards only the picture's color changes, when the palette
 * does.
 */
#include "features/address/widgets/address_type_widget.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>

// The match is exact and case-sensitive: "home" gives home.png, while "Home", an unknown label or
// no label at all falls through to more.png.
QString AddressTypeWidget::pictureFor(const std::optional<QString> &addressType)
{
    if (addressType == QStringLiteral("home"))
        return QStringLiteral("assets/images/home.png");
    if (addressType == QStringLiteral("office"))
        return QStringLiteral("assets/images/bag.png");
    return QStringLiteral("assets/images/more.png");
}

AddressTypeWidget::AddressTypeWidget(const AddressModel &address, QWidget *parent)
    : QWidget(parent)
    , m_picture(new CustomAssetImageWidget(pictureFor(address.address_type),
                                           CustomAssetImageWidget::Params{.height = 20, .width = 20}))
    , m_title(new ElidedLabel(address.address.value_or(QString())))
{
    setObjectName(QStringLiteral("AddressTypeWidget"));
    m_picture->setColor(WidgetStyle::textColor(this));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(m_picture);
    // The stretch gives the title all the remaining width, so it is elided only when the row
    // itself is too narrow.
    row->addWidget(m_title, 1);
}

void AddressTypeWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_picture->setColor(WidgetStyle::textColor(this));
}

#include "moc_address_type_widget.cpp"
