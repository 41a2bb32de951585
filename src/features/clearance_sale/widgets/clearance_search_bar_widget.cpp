/*
 * Puts a search field with its button beside a filter button, and forwards typing, searching and
 * the filter's apply action to the callbacks in the params. The authors and publishing houses of
 * the scope are read from the catalogue during construction and handed to each filter sheet opened
 * later. Colours and icons are set in applyStyle, which runs at the end of construction and again
 * when the palette or the icon name changes.
 */
#include "features/clearance_sale/widgets/clearance_search_bar_widget.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "features/clearance_sale/widgets/clearance_custom_textfield_widget.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

ClearanceSearchBarWidget::ClearanceSearchBarWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("ClearanceSearchBarWidget"));
    setFixedHeight(kBandHeight);
    const ClearanceSaleSources::Catalogue &catalogue = ClearanceSaleSources::ofRun().catalogue;
    // The catalogue's getters may be unset; the list then stays empty and the sheet gets no
    // entries.
    if (catalogue.authors)
        authorList = catalogue.authors(m_params.fromShop);
    if (catalogue.publishingHouses)
        publishingHouse = catalogue.publishingHouses(m_params.fromShop);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    m_fieldBox = new QWidget(this);
    m_fieldBox->setObjectName(QStringLiteral("searchFieldBox"));
    auto *fieldLayout = new QHBoxLayout(m_fieldBox);
    fieldLayout->setContentsMargins(4, 4, 4, 4);
    fieldLayout->setSpacing(4);
    m_field = new ClearanceCustomTextFieldWidget(QStringLiteral("search_products"), m_params.onChanged, m_fieldBox);
    m_search = new QToolButton(m_fieldBox);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setFixedSize(36, 36);
    connect(m_search, &QToolButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a bar without a search action ignores the
        // click.
        if (m_params.onSearch)
            m_params.onSearch();
    });
    // The search button closes the field at its right end in every layout direction.
    m_fieldBox->setLayoutDirection(Qt::LeftToRight);
    // The field would otherwise inherit the box's forced left-to-right direction and lay out
    // right-to-left text from the wrong side.
    m_field->setLayoutDirection(QGuiApplication::layoutDirection());
    fieldLayout->addWidget(m_field, 1);
    fieldLayout->addWidget(m_search);
    // The field and the filter button share the width 6 to 1: a bar 360 wide has 330 left after
    // margins and spacing, about 283 and 47.
    layout->addWidget(m_fieldBox, 6);

    m_filter = new QToolButton(this);
    m_filter->setObjectName(QStringLiteral("filterButton"));
    m_filter->setCursor(Qt::PointingHandCursor);
    m_filter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_filter, &QToolButton::clicked, this, &ClearanceSearchBarWidget::openFilter);
    layout->addWidget(m_filter, 1);
    // Comes last because it styles the box and both buttons, which must exist by then.
    applyStyle();
}

void ClearanceSearchBarWidget::setIconName(const QString &name)
{
    if (name == m_params.iconName)
        return;
    m_params.iconName = name;
    applyStyle();
}

void ClearanceSearchBarWidget::openFilter()
{
    // Checked before the sheet is made: it has no parent yet, so nothing would own it if there
    // were no navigator to show it.
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!navigator)
        return;
    auto *sheet = new ClearanceProductFilterDialog(m_params.fromShop ? m_params.sellerId : std::nullopt,
                                                   m_params.fromShop, authorList, publishingHouse, m_params.onApply);
    // A guarded pointer, so openSheet() turns null by itself once the sheet is destroyed.
    m_sheet = sheet;
    navigator->showBottomSheet(sheet, false, true);
}

void ClearanceSearchBarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WidgetStyle::cardColor(this));
}

void ClearanceSearchBarWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The style sheets set by applyStyle go to child widgets, so they send no palette change back
    // to this bar. The field was given a direction of its own and no longer inherits one, so a
    // change must be passed on by hand.
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
    else if (event->type() == QEvent::LayoutDirectionChange)
        m_field->setLayoutDirection(layoutDirection());
}

void ClearanceSearchBarWidget::applyStyle()
{
    const bool dark = WidgetStyle::isDark(this);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.2);
    // The name selector keeps the border off the widgets inside the box. HexArgb is needed because
    // a plain name() drops the alpha: 0.2 becomes the leading 33 in the colour.
    m_fieldBox->setStyleSheet(QStringLiteral("#searchFieldBox { border: 1px solid %1; border-radius: 5px; }")
                                  .arg(border.name(QColor::HexArgb)));
    m_search->setIcon(MaterialIcons::icon(m_params.iconName, WidgetStyle::cardColor(this), 15));
    m_search->setIconSize(QSize(15, 15));
    m_search->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 5px; }")
                                .arg(WidgetStyle::primary(this).name()));
    QColor filterBorder = dark ? WidgetStyle::hintColor(this) : WidgetStyle::primary(this);
    filterBorder.setAlphaF(dark ? 0.25 : 0.15);
    QImage picture(WidgetStyle::assetPath(QStringLiteral("assets/images/dropdown.png")));
    // SourceIn replaces the colour but keeps the picture's alpha, so the shape survives the tint.
    // A null picture cannot be painted on. The painter ends with this block, before the picture is
    // turned into a pixmap.
    if (dark && !picture.isNull()) {
        QPainter tint(&picture);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(picture.rect(), WidgetStyle::hintColor(this));
    }
    m_filter->setIcon(QIcon(QPixmap::fromImage(picture)));
    m_filter->setIconSize(QSize(22, 22));
    m_filter->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: 1px solid %1;"
                                           " border-radius: 5px; }")
                                .arg(filterBorder.name(QColor::HexArgb)));
}

#include "moc_clearance_search_bar_widget.cpp"
