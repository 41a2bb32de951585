/*
 * Builds one FAQ card around a CustomExpansionTile. The constructor reads the entry at the card's
 * index for the question and hands the number, question and arrow views to the tile with two
 * callbacks: one makes the answer label when the tile opens from rest, the other records the new
 * state and turns the arrow. The answer is looked up again at each opening, so the
 * ShopConfiguration behind the raw pointer has to outlive the card.
 */
#include "features/more/widgets/faq_expansion_tile_widget.h"

#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include <QVBoxLayout>

#include <QLabel>
#include <QPainter>

namespace {

// Gives a copy of the entry, so callers hold no reference into the configuration's list. A missing
// configuration or list and an index out of range all give nullopt: with three entries, 2 finds
// the last and 3 finds nothing.
std::optional<Faq> faqAt(const ShopConfiguration *splash, int index)
{
    if (!splash || !splash->configModel || !splash->configModel->faq)
        return std::nullopt;
    const std::vector<Faq> &list = *splash->configModel->faq;
    return index >= 0 && size_t(index) < list.size() ? std::optional<Faq>(list[size_t(index)]) : std::nullopt;
}

// The small round arrow at the card's end: up on the primary colour while open, down
// on a faint hint colour while closed.
class ArrowCircle final : public QWidget
{
public:
    ArrowCircle() { setFixedSize(26, 26); }
    void setOpen(bool open)
    {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_open ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this);
        if (!m_open)
            fill.setAlphaF(0.125);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
        QPen pen(m_open ? WidgetStyle::theme(this).highlightColor : WidgetStyle::textColor(this), 1.8);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // The QRectF matters: its centre for the 26 by 26 square is (13, 13), while the integer
        // QRect would give (12, 12).
        const QPointF c = QRectF(rect()).center();
        // Screen y grows downwards. Open gives d = -2.5, so the ends sit 2.5 below the centre and
        // the tip 2.5 above it: the arrow points up. Closed flips the sign.
        const qreal d = m_open ? -2.5 : 2.5;
        p.drawPolyline(QList<QPointF>{{c.x() - 5, c.y() - d}, {c.x(), c.y() + d}, {c.x() + 5, c.y() - d}});
    }

private:
    bool m_open = false;
};

} // namespace

QString FaqExpansionTileWidget::numberText(int index)
{
    return index < 9 ? QLatin1Char('0') + QString::number(index + 1) : QString::number(index + 1);
}

FaqExpansionTileWidget::FaqExpansionTileWidget(int index, ShopConfiguration *splash,
                                               std::shared_ptr<ExpansionStorage> storage, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_splash(splash)
    , m_number(new QLabel(numberText(index)))
    , m_question(new QLabel)
    , m_trailing(new ArrowCircle)
{
    setObjectName(QStringLiteral("FaqExpansionTileWidget"));
    const std::optional<Faq> faq = faqAt(splash, index);
    m_number->setObjectName(QStringLiteral("faqNumber"));
    m_number->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    m_number->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    m_question->setObjectName(QStringLiteral("faqQuestion"));
    // Without this a label guesses the format and would render a question that looks like HTML.
    m_question->setTextFormat(Qt::PlainText);
    m_question->setText(faq ? faq->question.value_or(QString()) : QString());
    m_question->setWordWrap(true);
    m_question->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));

    CustomExpansionTile::Params params;
    params.leading = m_number;
    params.title = m_question;
    params.trailing = m_trailing;
    params.storage = std::move(storage);
    // The open state is kept by position: the first card uses faq-0 whatever its question says.
    params.storageKey = QStringLiteral("faq-%1").arg(index);
    params.children = [this] {
        const std::optional<Faq> item = faqAt(m_splash, m_index);
        // The answer is shown as text: markup from the backend is not run here.
        auto *answer = new QLabel;
        answer->setObjectName(QStringLiteral("faqAnswer"));
        answer->setTextFormat(Qt::RichText);
        // Escaping comes first; were the line breaks turned into tags before it, those tags would
        // be escaped too and show as text.
        answer->setText(QStringLiteral("<p align=\"justify\">%1</p>")
                            .arg(item ? item->answer.value_or(QString()).toHtmlEscaped().replace(QLatin1Char('\n'),
                                                                                                 QLatin1String("<br>"))
                                      : QString()));
        answer->setWordWrap(true);
        answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
        answer->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));
        answer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return QList<QWidget *>{answer};
    };
    params.onExpansionChanged = [this](bool expanded) {
        m_expanded = expanded;
        redrawTrailing();
    };
    m_tile = new CustomExpansionTile(std::move(params));
    // The tile may start open from the storage, so the state is read back here and the arrow drawn
    // to match.
    m_expanded = m_tile->isExpanded();
    redrawTrailing();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(m_tile);
}

QLabel *FaqExpansionTileWidget::answerLabel() const
{
    const QList<QWidget *> children = m_tile->bodyChildren();
    return children.isEmpty() ? nullptr : qobject_cast<QLabel *>(children.first());
}

// The cast holds because the constructor puts an ArrowCircle in m_trailing and nothing here
// replaces it.
void FaqExpansionTileWidget::redrawTrailing() { static_cast<ArrowCircle *>(m_trailing)->setOpen(m_expanded); }

#include "moc_faq_expansion_tile_widget.cpp"
