#include "common/basewidget/confirm_sheet_layout.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QLabel *layOutConfirmSheet(QWidget *sheet, const QString &picturePath, const QString &title, const QString &text,
                           QWidget *cancelButton, QWidget *confirmButton)
{
    auto *handle = new QWidget;
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.5); border-radius: 2px;"));
    auto *picture = new CustomAssetImageWidget(picturePath, CustomAssetImageWidget::Params{.height = 60});
    auto *titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    titleLabel->setAlignment(Qt::AlignCenter);
    auto *textLabel = new QLabel(text);
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setProperty("hint", true);

    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(titleLabel);
    layout->addWidget(textLabel);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(confirmButton, 1);
    layout->addLayout(buttons);
    return titleLabel;
}
