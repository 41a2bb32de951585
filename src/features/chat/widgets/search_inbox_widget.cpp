/*
 * Builds a search field from a line edit and two end marks, and hands its text to the chat
 * controller. The line edit's textChanged signal drives the marks and the controller's updates, so
 * typing and clear() take the same path. Return leads to submit(), which starts the searches.
 * Colours reach the children through applyStyle(), while paintEvent() reads its own at each draw.
 */
#include "features/chat/widgets/search_inbox_widget.h"

#include "common/basewidget/widget_style.h"
#include "features/chat/controllers/chat_controller.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

// The controller is kept as a plain pointer: it may be null, otherwise it must outlive the box.
SearchInboxWidget::SearchInboxWidget(const QString &hintText, ChatController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("SearchInboxWidget"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 8, 0);
    row->setSpacing(4);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("inboxSearchField"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(hintText);
    // Transparent, so the rounded card drawn by paintEvent() shows through the field.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    row->addWidget(m_field, 1);
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("inboxSearchClear"));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setIconSize(QSize(22, 22));
    // Matches the empty field at the start, as no textChanged has come yet to set it.
    m_clear->hide();
    row->addWidget(m_clear);
    m_searchMark = new QLabel;
    m_searchMark->setObjectName(QStringLiteral("inboxSearchMark"));
    m_searchMark->setFixedSize(30, 30);
    m_searchMark->setAlignment(Qt::AlignCenter);
    row->addWidget(m_searchMark);

    // Also fires for changes made in code, but not when the text stays the same: clearing an empty
    // box tells the controller nothing.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        m_searchMark->setVisible(text.isEmpty());
        if (m_controller)
            m_controller->showSuffixIcon(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, &SearchInboxWidget::submit);
    connect(m_clear, &QToolButton::clicked, this, &SearchInboxWidget::clear);
    // Comes last because it writes to all three children.
    applyStyle();
}

void SearchInboxWidget::setHintText(const QString &hint) { m_field->setPlaceholderText(hint); }

void SearchInboxWidget::submit()
{
    if (!m_controller)
        return;
    // "  anna " is searched as "anna"; a text of spaces only is still sent, as an empty one.
    const QString text = m_field->text().trimmed();
    // Both types at once: each answer fills its own tab.
    fireAndForget(m_controller->searchChat(text, 0), "Search the sellers' conversations");
    fireAndForget(m_controller->searchChat(text, 1), "Search the delivery men's conversations");
}

void SearchInboxWidget::clear()
{
    // The text's change tells the chat that the box is empty.
    m_field->clear();
    m_field->clearFocus();
}

void SearchInboxWidget::applyStyle()
{
    const QColor hint = WidgetStyle::hintColor(this);
    m_clear->setIcon(MaterialIcons::icon(QStringLiteral("highlight_off"), hint, 22));
    m_searchMark->setPixmap(MaterialIcons::pixmap(QStringLiteral("search"), 22, hint, devicePixelRatioF()));
    m_field->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // Changes a copy of the field's own palette, so its other colours stay and this widget gets no
    // PaletteChange that would call applyStyle() again.
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, hint);
    palette.setColor(QPalette::Text, WidgetStyle::textColor(this));
    m_field->setPalette(palette);
}

void SearchInboxWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.25);
    p.setPen(QPen(border, 1));
    p.setBrush(WidgetStyle::cardColor(this));
    // Half a pixel inwards, as the pen is centred on the outline: at a height of 46 the lines run
    // at 0.5 and 45.5 and fill whole pixels inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void SearchInboxWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

#include "moc_search_inbox_widget.cpp"
