/*
 * Offers names matching the typed text in a drop-down laid over the host, and reports the position
 * of the one picked. An edit by the shopper raises m_offering, then refreshDropDown fills the rows
 * and placeDropDown sizes and places them; picking a row lowers the flag again. The drop-down is a
 * child of the host, not of the field, so it has to be moved, hidden and deleted by hand. For
 * that, an event filter watches the widgets from the box up to the host, which must be an ancestor
 * of the field.
 */
#include "features/search_product/widgets/filter_suggestion_field.h"

#include "common/basewidget/widget_style.h"
#include "features/search_product/widgets/search_suggestion.h"
#include "features/search_product/widgets/suggestion_rows.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// These set the height of the drop-down: three rows take 3 * 40 + 10 = 130, and five or more take
// 210.
constexpr int kRowHeight = 40;
constexpr int kMaxRows = 5;
constexpr int kGap = 4;
// The frame's margins and border around the rows.
constexpr int kFrame = 2 * 4 + 2;

// One suggestion: the entry's name, in its own direction at the row's leading side,
// the typed text in it stressed.
class SuggestionRowDelegate final : public QStyledItemDelegate
{
public:
    SuggestionRowDelegate(QLineEdit *field, QWidget *styleSource, QObject *parent)
        : QStyledItemDelegate(parent), m_field(field), m_style(styleSource)
    {
    }

    // placeDropDown multiplies the same row height by the number of rows, so the two must stay in
    // step.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {100, kRowHeight}; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Colours come from the suggestion field while it exists, otherwise from the view being
        // painted. A missing line edit counts as empty typed text.
        const QWidget *view = m_style ? static_cast<const QWidget *>(m_style) : option.widget;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            QColor back = WidgetStyle::primary(view);
            back.setAlphaF(WidgetStyle::isDark(view) ? 0.3 : 0.1);
            painter->setPen(Qt::NoPen);
            painter->setBrush(back);
            painter->drawRoundedRect(option.rect.adjusted(2, 1, -2, -1), 6, 6);
        }
        const QString name = index.data(Qt::DisplayRole).toString();
        const QString typed = m_field ? m_field->text() : QString();
        const QColor text = WidgetStyle::textColor(view);
        QColor dim = text;
        dim.setAlphaF(0.6);
        SearchSuggestion::paintMatchedName(painter, option.rect.adjusted(12, 0, -12, 0), name, typed, text, dim, 600,
                                           option.direction);
        painter->restore();
    }

private:
    QPointer<QLineEdit> m_field;
    QPointer<QWidget> m_style;
};

} // namespace

FilterSuggestionField::FilterSuggestionField(const char *hintKey, QWidget *host, QWidget *parent)
    : QWidget(parent), m_hintKey(hintKey), m_host(host), m_box(new QFrame(this)), m_field(new QLineEdit(m_box))
{
    setObjectName(QStringLiteral("FilterSuggestionField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_box->setObjectName(QStringLiteral("suggestionBox"));
    m_box->setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(12, 0, 12, 0);
    m_field->setObjectName(QStringLiteral("suggestionField"));
    m_field->setFrame(false);
    m_field->setClearButtonEnabled(true);
    row->addWidget(m_field);
    column->addWidget(m_box);

    // A child widget is clipped to its parent, so the drop-down hangs on the host to be able to
    // reach beyond the field.
    m_popup = new QFrame(host);
    m_popup->setObjectName(QStringLiteral("suggestionDropDown"));
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(4, 4, 4, 4);
    m_rows = new SuggestionRows(QStringLiteral("suggestions"), m_popup);
    m_list = m_rows->view();
    m_list->setItemDelegate(new SuggestionRowDelegate(m_field, this, m_list));
    popupLayout->addWidget(m_list);
    m_popup->hide();

    m_field->installEventFilter(this);
    // textEdited fires for the shopper's own edits and not for setText, so text set by the program
    // doesn't raise the flag.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        m_offering = true;
        // Typing into a field the sheet has half scrolled away brings it into view, with
        // room for what it offers.
        for (QWidget *w = parentWidget(); w && w != m_host; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                // Scrolling comes before refreshDropDown, so that the drop-down is placed from the
                // field's new position.
                area->ensureWidgetVisible(m_box, 0, 0);
                break;
            }
        }
        refreshDropDown();
    });
    // The clear button empties the field as the program would: nothing to offer then.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Other program changes of the text are ignored here; the shopper's edits come in through
        // textEdited.
        if (text.isEmpty())
            refreshDropDown();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        // Enter picks only a highlighted row of a visible drop-down; otherwise nothing is picked
        // here.
        const QModelIndex current = m_list->currentIndex();
        if (isDropDownShown() && current.isValid())
            pickRow(current.row());
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { pickRow(index.row()); });
    applyStyle();
}

// The host would keep the drop-down alive after the field is gone. If the host deleted it first,
// the pointer is null and the delete does nothing.
FilterSuggestionField::~FilterSuggestionField() { delete m_popup.data(); }

QList<int> FilterSuggestionField::suggestionsFor(const QStringList &names, const QString &typed)
{
    return SearchSuggestion::optionPositions(names, true, typed);
}

void FilterSuggestionField::setCandidates(const QStringList &names)
{
    // The same names in the same order change nothing, so a redraw doesn't rebuild an open
    // drop-down.
    if (names == m_candidates)
        return;
    m_candidates = names;
    refreshDropDown();
}

bool FilterSuggestionField::isDropDownShown() const { return m_popup && m_popup->isVisible(); }

// isVisible is also false while a parent is hidden, so a field on a hidden page offers nothing.
bool FilterSuggestionField::offers() const { return m_offering && m_rows->count() > 0 && isVisible(); }

QStringList FilterSuggestionField::shownSuggestions() const { return m_rows->names(); }

QList<int> FilterSuggestionField::shownPositions() const { return m_rows->positions(); }

// Turns a row of the drop-down into a position in the candidates: with positions 0 and 2 on offer,
// row 1 emits 2. A row out of range is ignored.
void FilterSuggestionField::pickRow(int row)
{
    if (row < 0 || row >= m_rows->count())
        return;
    // Read before the signal goes out, since a slot may hand over new candidates and so replace
    // the rows.
    const int position = m_rows->positionAt(row);
    // Lowered before the signal, so that a redraw it sets off doesn't open the drop-down again;
    // the typed text stays in the field.
    m_offering = false;
    hideDropDown();
    Q_EMIT picked(position);
}

void FilterSuggestionField::refreshDropDown()
{
    const QList<int> positions = suggestionsFor(m_candidates, m_field->text());
    QStringList names;
    for (int position : positions)
        names << m_candidates.value(position);
    // The rows are filled even if nothing will show, because offers() goes by their count.
    m_rows->show(positions, names);
    if (!offers()) {
        hideDropDown();
        return;
    }
    placeDropDown();
}

// Puts the drop-down below the field unless it doesn't fit there and there is more room above. In
// a host 600 high with the field's top at 450, 92 is left below and 442 above, so five rows (210)
// go above, at y = 450 - 4 - 210 = 236. With the top at 100 they fit below, at y = 154.
void FilterSuggestionField::placeDropDown()
{
    if (!m_popup || !m_host)
        return;
    // A field scrolled out of sight takes its drop-down with it.
    if (!isVisible() || !inView()) {
        m_popup->hide();
        return;
    }
    // As a child of the host, the drop-down would not take over a direction set on the field.
    m_popup->setLayoutDirection(layoutDirection());
    const int rows = std::min(kMaxRows, m_rows->count());
    const int wanted = rows * kRowHeight + kFrame;
    const QPoint top = m_box->mapTo(m_host.data(), QPoint(0, 0));
    const int below = m_host->height() - (top.y() + m_box->height() + kGap) - kGap;
    const int above = top.y() - 2 * kGap;
    int height = wanted;
    int y = top.y() + m_box->height() + kGap;
    if (wanted > below && above > below) {
        height = std::min(wanted, above);
        y = top.y() - kGap - height;
    } else {
        // At least one row and the frame, 50 in all, are kept even if that runs past the host's
        // bottom edge.
        height = std::min(wanted, std::max(below, kRowHeight + kFrame));
    }
    m_popup->setGeometry(top.x(), y, m_box->width(), height);
    m_popup->show();
    // Brings it in front of the host's other children, which could otherwise cover it.
    m_popup->raise();
}

// The nearest scroll area below the host decides; a field in none counts as in view.
bool FilterSuggestionField::inView() const
{
    for (QWidget *w = parentWidget(); w && w != m_host; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            const QRect box(m_box->mapTo(area->viewport(), QPoint(0, 0)), m_box->size());
            return area->viewport()->rect().intersects(box);
        }
    }
    return true;
}

void FilterSuggestionField::hideDropDown()
{
    if (m_popup)
        m_popup->hide();
    m_rows->clearHighlight();
}

// Gets the events of the line edit and of the widgets from the box up to the host. Events of the
// line edit go to the rows first, and one they take stops here.
bool FilterSuggestionField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field
        && m_rows->takeFieldEvent(m_field, event, isDropDownShown(), [this] { m_offering = false; },
                                  [this] { hideDropDown(); }))
        return true;
    // The field moved in the sheet (a scroll, rows drawn above it) or the sheet changed
    // its size: the drop-down follows, and comes back with the field into view.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched != m_field && offers())
        QTimer::singleShot(0, this, [this] {
            // Runs once control is back in the event loop, so that a layout pass under way can
            // finish before positions are measured. The offer is checked again because it may have
            // ended meanwhile, and the call is dropped if the field is destroyed first.
            if (offers())
                placeDropDown();
        });
    return QWidget::eventFilter(watched, event);
}

// Filters are installed on showing, when the field has its place among its parents. m_offering
// outlasts hiding, so a field hidden while it was offering names opens its drop-down again here.
void FilterSuggestionField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Whatever carries the field within the sheet, and the sheet itself.
    for (QWidget *w = m_box; w; w = w->parentWidget()) {
        // Installing the same filter again on a later show doesn't double it: Qt keeps one entry
        // per filter object.
        w->installEventFilter(this);
        if (w == m_host)
            break;
    }
    refreshDropDown();
}

void FilterSuggestionField::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The drop-down belongs to the host and would stay on screen without this.
    hideDropDown();
}

void FilterSuggestionField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The hint is translated in applyStyle, so a new language needs it as much as new colours do.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

void FilterSuggestionField::applyStyle()
{
    const QColor text = WidgetStyle::textColor(this);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.4);
    // The HexArgb form keeps the border's 0.4 opacity, which a plain name() would drop. The
    // selector by object name keeps the frame's border off the widgets inside.
    m_box->setStyleSheet(QStringLiteral("QFrame#suggestionBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                             .arg(WidgetStyle::cardColor(this).name(), border.name(QColor::HexArgb)));
    m_field->setPlaceholderText(getTranslated(m_hintKey));
    m_field->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }").arg(text.name()));
    QPalette hint = m_field->palette();
    hint.setColor(QPalette::PlaceholderText, WidgetStyle::hintColor(this));
    m_field->setPalette(hint);
    // m_list lives inside the drop-down, so it is touched only while that still exists.
    if (m_popup) {
        m_popup->setStyleSheet(
            QStringLiteral("QFrame#suggestionDropDown { background: %1; border: 1px solid %2; border-radius: 10px; }")
                .arg(WidgetStyle::cardColor(this).name(), border.name(QColor::HexArgb)));
        m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    }
}

#include "moc_filter_suggestion_field.cpp"
