/*
 * Builds the confirming bottom sheet in two steps: a free function stacks handle, picture, title,
 * text and buttons on whatever widget it is given, and ConfirmSheet makes the two buttons and
 * passes itself as that widget. A tap on the confirming button runs the stored callback first and
 * then takes the same way out as the cancel button, through the navigator looked up from the
 * sheet.
 */
#include "common/basewidget/confirm_sheet_layout.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "localization/language_constrants.h"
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

    // Installing the layout on the sheet makes the sheet the parent of the widgets added below,
    // both buttons included, so they are deleted with it. The sheet must not have a layout yet,
    // since Qt refuses a second one.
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

ConfirmSheet::ConfirmSheet(const Texts &texts, std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent), m_onConfirm(std::move(onConfirm)),
      m_cancel(new CustomButton({.onTap = [this] { close(); }, .buttonLabel = getTranslated("cancel"), .isBorder = true})),
      m_confirm(new CustomButton({.onTap = [this] { confirm(); }, .buttonLabel = texts.confirmLabel}))
{
    // Both tap handlers capture the sheet itself; that holds because the buttons become its
    // children and do not outlive it.
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_cancel->setBackgroundColor(WidgetStyle::cardColor(this));
    m_cancel->setTextColor(WidgetStyle::textColor(this));
    m_confirm->setBackgroundColor(WidgetStyle::errorColor(this));
    m_title = layOutConfirmSheet(this, texts.picturePath, texts.title, texts.text, m_cancel, m_confirm);
}

void ConfirmSheet::confirm()
{
    // An empty std::function throws when called, so a sheet without a callback just closes.
    if (m_onConfirm)
        m_onConfirm();
    close();
}

void ConfirmSheet::close()
{
    // Without a navigator above the sheet nothing happens and it stays open.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

#include "moc_confirm_sheet_layout.cpp"
