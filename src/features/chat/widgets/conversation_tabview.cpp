/*
 * Draws two text tabs and keeps exactly one of them checked. A click goes through
 * setCurrentIndex() first, then to the controller, then out as the tapped signal.
 * setCurrentIndex() changes only what is shown and neither calls the controller nor emits tapped,
 * so outside code can use it to follow the controller without a loop.
 */
#include "features/chat/widgets/conversation_tabview.h"

#include "common/basewidget/widget_style.h"
#include "features/chat/controllers/chat_controller.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {

// One label with the line under it while chosen.
class TabLabel final : public QAbstractButton
{
public:
    explicit TabLabel(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(ConversationListTabview::kHeight);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(labelFont());
        // The width is measured in the current font, which is heavier while the tab is checked, so
        // it has to be asked for again whenever the checked state changes.
        return {metrics.horizontalAdvance(text()) + 2 * kPadding, ConversationListTabview::kHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colour = isChecked() ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this);
        p.setFont(labelFont());
        p.setPen(colour);
        // The bottom 3 pixels are kept out of the text's area, so the label stays centred above
        // the line whether or not the line is drawn.
        p.drawText(rect().adjusted(kPadding, 0, -kPadding, -kLine), Qt::AlignCenter, text());
        if (isChecked())
            p.fillRect(QRectF(kPadding / 2.0, height() - kLine, width() - kPadding, kLine), colour);
        if (hasFocus()) {
            QColor ring = WidgetStyle::primary(this);
            ring.setAlphaF(0.4);
            p.setPen(QPen(ring, 1));
            p.setBrush(Qt::NoBrush);
            // The half-pixel insets keep the 1 pixel pen inside the widget, and the lower edge
            // stops above the line.
            p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -kLine - 1.5), 6, 6);
        }
    }

private:
    static constexpr int kPadding = 16;
    static constexpr int kLine = 3;

    QFont labelFont() const
    {
        return WidgetStyle::font(WidgetStyle::fontSizeDefault(), isChecked() ? QFont::DemiBold : QFont::Normal);
    }
};

} // namespace

ConversationListTabview::ConversationListTabview(ChatController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("ConversationListTabview"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    for (int i = 0; i < 2; ++i) {
        auto *tab = new TabLabel;
        tab->setObjectName(i == 0 ? QStringLiteral("deliveryManTab") : QStringLiteral("sellerTab"));
        connect(tab, &QAbstractButton::clicked, this, [this, i] {
            // A tap never unchecks the chosen tab.
            setCurrentIndex(i);
            if (m_controller)
                m_controller->setUserTypeIndex(i);
            Q_EMIT tapped(i);
        });
        m_tabs[i] = tab;
        row->addWidget(tab);
    }
    row->addStretch(1);
    retranslate();
    // Needs both tabs to exist, since it touches each of them, and so comes after the loop.
    setCurrentIndex(0);
}

void ConversationListTabview::setCurrentIndex(int index)
{
    // Anything other than 0 counts as the second tab, which keeps m_current a valid index into
    // m_tabs.
    m_current = index == 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        m_tabs[i]->setChecked(i == m_current);
        // The new checked state changes the label's weight and so its preferred width; without
        // this the row would keep the old widths.
        m_tabs[i]->updateGeometry();
        m_tabs[i]->update();
    }
}

void ConversationListTabview::retranslate()
{
    m_tabs[0]->setText(getTranslated("delivery-man"));
    m_tabs[1]->setText(getTranslated("vendor"));
    for (QAbstractButton *tab : m_tabs)
        tab->updateGeometry();
}

void ConversationListTabview::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_conversation_tabview.cpp"
