/*
 * Builds the side bar as one column: header, divider, tab rows and a footer. The constructor
 * creates the fixed parts and the empty row layout, which placeButton fills when setItems makes
 * buttons. Colours are applied separately in changeEvent, which finds the labels and divider by
 * object name, so those names must match in both places.
 */
#include "features/dashboard/widgets/qorvel_desktop_navigation.h"
#include "features/dashboard/widgets/navigation_item_painter.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

QorvelDesktopNavigation::QorvelDesktopNavigation(QWidget *parent)
    : NavigationBarBase(NavigationItemButton::Kind::side, parent)
{
    setObjectName(QStringLiteral("QorvelDesktopNavigation"));
    setFixedWidth(barWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 22, 20, 18);
    headerRow->setSpacing(10);
    // Drawn at its size from the picture (whose own is many times larger), sharp at any
    // pixel ratio.
    auto *logo = new CustomAssetImageWidget(QStringLiteral("assets/images/qorvel_logo.png"),
                                            {.height = 36, .width = 36, .fit = ImageFit::contain}, header);
    auto *brand = new QLabel(QStringLiteral("Qorvel"), header);
    brand->setObjectName(QStringLiteral("sideBarBrand"));
    headerRow->addWidget(logo);
    headerRow->addWidget(brand, 1);
    outer->addWidget(header);

    // A thin light rule under the header, in the theme's divider colour.
    auto *divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("sideBarDivider"));
    // Lets this plain widget paint the background that changeEvent gives it through a style sheet.
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setFixedHeight(1);
    auto *rule = new QHBoxLayout;
    rule->setContentsMargins(16, 0, 16, 0);
    // The side margins belong to this layout, so the line is 192 wide in the 224 wide bar.
    rule->addWidget(divider);
    outer->addLayout(rule);
    outer->addSpacing(8);

    // It must exist before setItems runs, since placeButton adds to it.
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    outer->addLayout(m_rows);
    // The stretch takes the spare height, keeping the rows at the top and the footer at the
    // bottom.
    outer->addStretch(1);

    auto *footer = new QLabel(QStringLiteral("Qorvel"), this);
    footer->setObjectName(QStringLiteral("sideBarFooter"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setContentsMargins(0, 8, 0, 16);
    outer->addWidget(footer);
    // Colours the children for the first time. It comes last because the lookups by name need them
    // to exist; null stands for "no real event".
    changeEvent(nullptr);
}

void QorvelDesktopNavigation::placeButton(NavigationItemButton *button)
{
    button->setFixedHeight(48);
    m_rows->addWidget(button);
}

void QorvelDesktopNavigation::changeEvent(QEvent *event)
{
    if (event)
        QWidget::changeEvent(event);
    // Only a palette or style change, or the constructor's null call, goes on to recolour; other
    // changes have been handled by the base class.
    if (event && event->type() != QEvent::PaletteChange && event->type() != QEvent::StyleChange)
        return;
    const QColor base = NavigationPaint::baseColor(ColorResources::isDarkMode());
    QColor faded = base;
    faded.setAlphaF(0.45);
    if (auto *brand = findChild<QLabel *>(QStringLiteral("sideBarBrand")))
        brand->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 20px;").arg(base.name()));
    if (auto *divider = findChild<QWidget *>(QStringLiteral("sideBarDivider")))
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(WidgetStyle::dividerColor(this).name()));
    // The footer's colour is written with its alpha, as name() alone would drop the 45 % fade and
    // give the solid base colour.
    if (auto *footer = findChild<QLabel *>(QStringLiteral("sideBarFooter")))
        footer->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(faded.name(QColor::HexArgb)));
}

void QorvelDesktopNavigation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ColorResources::isDarkMode() ? QColor(0xFF1E2A33) : QColor(Qt::white));
}

#include "moc_qorvel_desktop_navigation.cpp"
