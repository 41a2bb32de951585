/*
 * Builds the sheet explaining how points are used, with all the work in the constructor: the
 * shop's configuration is read and the texts are translated as the sheet is made, and nothing here
 * refreshes them while it stays open. The drag handle takes the sheet away through whichever
 * navigator is found for it. Painting only lays the card colour under the children.
 */
#include "features/loyalty_point/widgets/how_to_use_dialog_widget.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/loyalty_point/domain/models/loyalty_point_rules.h"
#include "features/loyalty_point/widgets/point_with_text_widget.h"
#include "core/config/shop_configuration.h"
#include "localization/language_constrants.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

HowToUseDialogWidget::HowToUseDialogWidget(QWidget *parent) : QWidget(parent), m_title(new QLabel)
{
    setObjectName(QStringLiteral("HowToUseDialogWidget"));
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    // Null when the shop's configuration has not been loaded; minimumPoints is then asked with
    // that null.
    const ConfigModel *config = splash && splash->configModel ? &*splash->configModel : nullptr;
    const QColor grey = WidgetStyle::hintColor(this);
    m_title->setObjectName(QStringLiteral("howToUseTitle"));
    m_title->setText(getTranslated("how_to_use"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, WidgetStyle::primary(this));
    m_title->setPalette(title);
    // The second line is pieced together around the number: a minimum of 200 reads as the word for
    // "minimum", then 200, then the rest of the sentence.
    m_lines << new PointWithTextWidget(getTranslated("how_to_use_point_one"), grey, grey)
            << new PointWithTextWidget(getTranslated("minimum") + QLatin1Char(' ')
                                           + QString::number(LoyaltyPointRules::minimumPoints(config))
                                           + QLatin1Char(' ') + getTranslated("how_to_use_point_two"),
                                       grey, grey);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(10);
    // The navigator is looked up when the handle fires, not here, where the sheet may not be in a
    // window yet. With none found the callback does nothing.
    column->addWidget(new SheetDragHandle([this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->closeOverlay(this);
    }));
    column->addWidget(m_title);
    for (PointWithTextWidget *line : std::as_const(m_lines))
        column->addWidget(line);
}

void HowToUseDialogWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WidgetStyle::cardColor(this));
}

#include "moc_how_to_use_dialog_widget.cpp"
