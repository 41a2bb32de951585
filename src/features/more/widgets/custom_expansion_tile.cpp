/*
 * Implements a tile whose header click opens and closes a body below it. The children come from a
 * factory: they are built when the tile opens and deleted once it has closed, so a closed tile
 * holds none. toggle flips the state and either sets the height at once or starts the animation,
 * whose value drives applyHeight through m_heightFactor, from 0 for closed to 1 for open. The open
 * state can be kept in a shared storage under a key, from which a new tile takes its starting
 * state. The settled signal follows when a change is complete.
 */
#include "features/more/widgets/custom_expansion_tile.h"

#include "common/basewidget/widget_style.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The header: a plain clickable block, no highlight of its own.
class HeaderButton final : public QAbstractButton
{
public:
    HeaderButton()
    {
        setObjectName(QStringLiteral("expansionHeader"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The size questions are answered from the header's layout, including height for width, so a
    // title that wraps in a narrow window makes the header taller.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : -1; }

protected:
    // QAbstractButton leaves painting to its subclasses; the empty body means the child widgets
    // are all that is seen.
    void paintEvent(QPaintEvent *) override {}
};

QEasingCurve easeIn()
{
    // The common "ease in" cubic: slow start, full speed at the end.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

CustomExpansionTile::CustomExpansionTile(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_header(new HeaderButton)
    , m_body(new QWidget)
    , m_bodyLayout(new QVBoxLayout(m_body))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("CustomExpansionTile"));
    auto *headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(4);
    auto *topRow = new QHBoxLayout;
    topRow->setSpacing(8);
    // Without a leading view a stretch takes its place and keeps the trailing view at the far end.
    if (m_params.leading)
        topRow->addWidget(m_params.leading, 1);
    else
        topRow->addStretch(1);
    if (m_params.trailing)
        topRow->addWidget(m_params.trailing, 0, Qt::AlignTop);
    headerColumn->addLayout(topRow);
    if (m_params.title)
        headerColumn->addWidget(m_params.title);
    // The parts must not catch the mouse, or clicks on them would not reach the header.
    for (QWidget *part : {m_params.leading, m_params.title, m_params.trailing})
        if (part)
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_header, &QAbstractButton::clicked, this, &CustomExpansionTile::toggle);

    m_body->setObjectName(QStringLiteral("expansionBody"));
    m_bodyLayout->setContentsMargins(0, 8, 0, 0);
    m_bodyLayout->setSpacing(4);
    m_bodyLayout->setAlignment(Qt::AlignTop);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_body);

    m_animation->setDuration(kDurationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(easeIn());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_heightFactor = value.toReal();
        applyHeight();
    });
    // Qt emits finished when a run reaches its end, not when it is stopped halfway, so an
    // interrupted close keeps its children. They are deleted before settled is sent.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_expanded)
            dropChildren();
        Q_EMIT settled();
    });

    // A tile stored as open starts at full height, without animation, announcement or callback. A
    // key not yet in the storage counts as closed.
    if (m_params.storage && m_params.storage->value(m_params.storageKey, false)) {
        m_expanded = true;
        m_heightFactor = 1;
        buildChildren();
    }
    applyHeight();
}

bool CustomExpansionTile::isAnimating() const { return m_animation->state() == QAbstractAnimation::Running; }

void CustomExpansionTile::toggle()
{
    m_expanded = !m_expanded;
    // A tile reopened while it is still closing has its children, and they are used again instead
    // of being built twice.
    if (m_expanded && m_children.isEmpty())
        buildChildren();
    const qreal target = m_expanded ? 1.0 : 0.0;
    if (!WidgetStyle::animationsEnabled()) {
        m_animation->stop();
        m_heightFactor = target;
        applyHeight();
        if (!m_expanded)
            dropChildren();
    } else {
        // From wherever a running change has got to.
        const qreal from = m_heightFactor;
        m_animation->stop();
        m_animation->setDirection(m_expanded ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        m_animation->setDuration(int(kDurationMs * (m_expanded ? 1.0 - from : from)) + 1);
        m_animation->start();
    }
    // Stored before the callback runs, so the callback already finds the new state there.
    if (m_params.storage)
        m_params.storage->insert(m_params.storageKey, m_expanded);
    announce();
    // The callback may delete this tile; the guarded pointer then turns null and no member is
    // touched afterwards.
    QPointer<CustomExpansionTile> self(this);
    if (m_params.onExpansionChanged)
        m_params.onExpansionChanged(m_expanded);
    // With animations on, the finished handler sends this signal instead.
    if (self && !WidgetStyle::animationsEnabled())
        Q_EMIT settled();
}

void CustomExpansionTile::buildChildren()
{
    // Without a factory the tile still toggles and reports its state, but its body stays hidden.
    if (!m_params.children)
        return;
    m_children = m_params.children();
    for (QWidget *child : std::as_const(m_children))
        m_bodyLayout->addWidget(child);
}

void CustomExpansionTile::dropChildren()
{
    for (QWidget *child : std::as_const(m_children))
        delete child;
    m_children.clear();
    // With no children left, this sets the body to height 0 and hides it.
    applyHeight();
}

// Wrapped text makes the full height depend on the width, so it is worked out anew at each call. A
// full height of 120 at a factor of 0.5 gives a body of 60. Width is taken as at least 1, as the
// tile may not have been laid out yet.
void CustomExpansionTile::applyHeight()
{
    // The body shows the top `heightFactor` of its full height, the rest clipped.
    const int full = m_children.isEmpty() ? 0
                     : m_bodyLayout->hasHeightForWidth() ? m_bodyLayout->totalHeightForWidth(qMax(width(), 1))
                                                         : m_bodyLayout->totalSizeHint().height();
    m_body->setFixedHeight(qRound(full * m_heightFactor));
    m_body->setVisible(m_heightFactor > 0 && !m_children.isEmpty());
}

// A new width can change how the children wrap and with it the height of an open body.
void CustomExpansionTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyHeight();
}

void CustomExpansionTile::announce()
{
    QAccessible::State changed;
    // In this event the flags name the states that changed, not their new values, so both are set
    // whether the tile opens or closes.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(m_header, changed);
    QAccessible::updateAccessibility(&event);
    m_header->setAccessibleDescription(m_expanded ? tr("Expanded") : tr("Collapsed"));
}

#include "moc_custom_expansion_tile.cpp"
