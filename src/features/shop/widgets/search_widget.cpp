/*
 * Lays out a text field, a clear icon and a search button in one row and turns the user's actions
 * into product searches. The Enter key, the button and the clear icon all end in load(), which
 * passes the seller id and the text to a feed function and does not wait for it, so no result
 * comes back here. Typing alone loads nothing; it just shows or hides the clear icon. The frame is
 * painted by the widget itself, behind a transparent field.
 */
#include "features/shop/widgets/search_widget.h"

#include "app_context.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/shop/controllers/shop_page_loads.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

SearchWidget::SearchWidget(const QString &hintText, qint64 shopSellerId, QWidget *parent)
    : QWidget(parent), m_sellerId(shopSellerId)
{
    setObjectName(QStringLiteral("shopSearchWidget"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(4);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("shopSearchField"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(hintText);
    // The field draws no background, so the card colour and border from paintEvent() show through
    // it.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    row->addWidget(m_field, 1);
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("shopSearchClear"));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->hide();
    row->addWidget(m_clear);
    m_search = new QToolButton;
    m_search->setObjectName(QStringLiteral("shopSearchButton"));
    m_search->setFixedSize(45, kHeight);
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setIconSize(QSize(22, 22));
    row->addWidget(m_search);

    // textChanged also fires when code changes the text, so clear() hides the icon through this
    // connection too.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    connect(m_field, &QLineEdit::returnPressed, this, &SearchWidget::submit);
    connect(m_clear, &QToolButton::clicked, this, &SearchWidget::clear);
    connect(m_search, &QToolButton::clicked, this, &SearchWidget::searchTapped);
    applyStyle();
}

void SearchWidget::load(const QString &search)
{
    // The feed function can be unset; a search then does nothing.
    if (const auto &searchProducts = ShopPageLoads::feeds().searchProducts)
        fireAndForget(searchProducts(m_sellerId, search), "SearchWidget search");
}

void SearchWidget::submit() { load(m_field->text().trimmed()); }

void SearchWidget::searchTapped()
{
    const QString text = m_field->text().trimmed();
    if (text.isEmpty()) {
        showCustomSnackBar(getTranslated("enter_somethings"));
        return;
    }
    load(text);
}

void SearchWidget::clear()
{
    // Emptying the field does not emit returnPressed, so the load without a search has to be
    // started here.
    m_field->clear();
    load(QString());
}

// Sets looks on the child widgets and not on the box itself, so the change events this causes go
// to the children and do not lead back into changeEvent().
void SearchWidget::applyStyle()
{
    const QColor primary = WidgetStyle::primary(this);
    m_search->setIcon(MaterialIcons::icon(QStringLiteral("search"), Qt::white, 22));
    m_search->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 10px; }")
                                .arg(primary.name()));
    m_clear->setIcon(MaterialIcons::icon(QStringLiteral("clear"), WidgetStyle::hintColor(this), 20));
    m_field->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, WidgetStyle::hintColor(this));
    palette.setColor(QPalette::Text, WidgetStyle::textColor(this));
    m_field->setPalette(palette);
}

void SearchWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.15);
    p.setPen(QPen(border, 1));
    p.setBrush(WidgetStyle::cardColor(this));
    // Half a pixel of inset puts the 1 wide pen, which is centred on the path, onto whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void SearchWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

#include "moc_search_widget.cpp"
