/*
 * Lays three columns of picture and caption side by side on a card-coloured strip, all built once
 * in the constructor from a fixed table, so texts and colours stay those in force at that moment.
 */
#include "features/product_details/widgets/promise_widget.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PromiseWidget::PromiseWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("promiseWidget"));
    // A QWidget subclass without its own painting fills a style sheet background only with this
    // attribute; without it the card colour would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#promiseWidget { background: %1; }").arg(WidgetStyle::cardColor(this).name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 12, 15, 12);
    row->setSpacing(15);
    const std::pair<const char *, const char *> promises[] = {
        {"assets/images/seven_day_return.png", "seven_days_return"},
        {"assets/images/safe_payment.png", "safe_payment"},
        {"assets/images/authentic.png", "authentic_product"}};
    for (const auto &[picture, key] : promises) {
        auto *column = new QVBoxLayout;
        column->setSpacing(10);
        auto *image = new CustomAssetImageWidget(QString::fromLatin1(picture), {.height = 30, .width = 30});
        image->setFixedSize(30, 30);
        column->addWidget(image, 0, Qt::AlignHCenter);
        auto *label = new QLabel(getTranslated(key));
        label->setObjectName(QStringLiteral("promiseLabel"));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Light));
        // Room for two lines: at a line spacing of 16 px the cap is 2 * 16 + 2 = 34 px, so a
        // longer translation is cut rather than making the strip taller.
        label->setMaximumHeight(2 * label->fontMetrics().lineSpacing() + 2);
        column->addWidget(label);
        column->addStretch(1);
        // Equal stretch factors share out the width evenly, whatever the captions' lengths.
        row->addLayout(column, 1);
    }
}

#include "moc_promise_widget.cpp"
