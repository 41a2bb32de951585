/*
 * Provides the common body of sheets where the user marks one entry and then confirms it. A
 * subclass passes its entries to setChoices; a tap on a row goes through selectIndex, which stores
 * the index, updates the marks and calls selectionChanged. The confirm button hands the stored
 * index to apply, and closeSheet is there for the subclass to call. Rows are known by the index of
 * their entry in the source list, carried in the choiceIndex property, not by their position on
 * screen.
 */
#include "features/more/widgets/choice_bottom_sheet.h"

#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/more/widgets/more_page_parts.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One choice: on a faint primary colour while marked, on the card colour otherwise.
class ChoiceRow final : public QAbstractButton
{
public:
    // The leading view may be null. Once in the layout it belongs to the row and is deleted with
    // it.
    ChoiceRow(QWidget *leading, const QString &name)
    {
        setObjectName(QStringLiteral("choiceRow"));
        setCheckable(true);
        // The sheet decides which row is marked, in redrawRows, so Qt's own grouping of sibling
        // buttons stays off.
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(name);
        setText(name);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(14);
        auto *label = new QLabel(name);
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
        // Lets clicks on the icon or the name fall through to the row, which is the actual button.
        for (QWidget *part : {leading, static_cast<QWidget *>(label)})
            if (part)
                part->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (leading)
            row->addWidget(leading);
        // The name keeps to its icon; the room left over goes after it. A label stretched
        // over the row aligns its text by the text's own direction: "English" went to
        // the far edge of an Arabic sheet.
        row->addWidget(label);
        row->addStretch(1);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // Paints just the background and the focus outline; the name is drawn by the child label, not
    // from the button's text.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = WidgetStyle::cardColor(this);
        if (isChecked()) {
            fill = WidgetStyle::primary(this);
            fill.setAlphaF(0.1);
        }
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(0, 1, 0, -1), 8, 8);
        p.fillPath(box, fill);
        // Rows take focus by Tab, and the outline shows where the keyboard is.
        if (hasFocus()) {
            p.setPen(QPen(WidgetStyle::primary(this), 1));
            p.drawPath(box);
        }
    }
};

} // namespace

ChoiceBottomSheet::ChoiceBottomSheet(const char *titleKey, const char *lineKey, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(getTranslated(titleKey)))
    , m_line(new QLabel(getTranslated(lineKey)))
    , m_list(new QVBoxLayout)
    , m_select(new CustomButton({.buttonLabel = getTranslated("select")}))
{
    m_select->setObjectName(QStringLiteral("selectButton"));
    // With nothing marked, the button does nothing, which is how apply can count on a real index.
    m_select->setOnTap([this] {
        if (m_selected)
            apply(*m_selected);
    });
    auto *handle = new QWidget;
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.45); border-radius: 2px;"));
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    m_line->setObjectName(QStringLiteral("sheetLine"));
    m_line->setWordWrap(true);
    m_line->setAlignment(Qt::AlignCenter);
    m_line->setProperty("hint", true);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(4);

    auto *listBox = new QWidget;
    listBox->setLayout(m_list);
    QScrollArea *scroll = MorePageParts::verticalScrollArea();
    scroll->setWidget(listBox);
    // QScrollArea switches the fill on in setWidget, so it is switched off afterwards to let the
    // card show through.
    listBox->setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addWidget(m_line);
    column->addWidget(scroll, 1);
    column->addWidget(m_select);
    m_scroll = scroll;
}

// Replaces the rows. setSelected only stores an index without touching the rows, so a subclass
// that calls it before this gets its mark drawn by the redrawRows at the end.
void ChoiceBottomSheet::setChoices(const QList<Choice> &choices)
{
    for (QAbstractButton *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    for (const Choice &choice : choices) {
        auto *row = new ChoiceRow(choice.leading, choice.name);
        row->setProperty("choiceIndex", choice.index);
        // The index is copied into the handler, since the choice itself is gone when the click
        // comes.
        connect(row, &QAbstractButton::clicked, this, [this, index = choice.index] { selectIndex(index); });
        m_list->addWidget(row);
        m_rows << row;
    }
    // The list as tall as its rows, so a short list leaves no gap above "select".
    int height = 0;
    for (QAbstractButton *row : std::as_const(m_rows))
        height += row->sizeHint().height() + m_list->spacing();
    // Ten rows with a hint of 50 and a spacing of 4 add up to 540 and are held at 420, the rest
    // being scrolled; three such rows ask for 162.
    m_scroll->setMinimumHeight(qMin(height, 420));
    redrawRows();
}

// An index without a row is ignored. If the source list offers entries 0, 2 and 5, selectIndex(1)
// leaves the selection as it was and selectionChanged is not called.
void ChoiceBottomSheet::selectIndex(int index)
{
    if (!rowFor(index))
        return;
    m_selected = index;
    redrawRows();
    selectionChanged();
}

QAbstractButton *ChoiceBottomSheet::rowFor(int index) const
{
    for (QAbstractButton *row : m_rows)
        if (row->property("choiceIndex").toInt() == index)
            return row;
    return nullptr;
}

// Also corrects the clicked row: Qt unchecks a checkable button that is tapped while checked, and
// this marks it again.
void ChoiceBottomSheet::redrawRows()
{
    for (QAbstractButton *row : std::as_const(m_rows))
        row->setChecked(m_selected && row->property("choiceIndex").toInt() == *m_selected);
}

void ChoiceBottomSheet::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void ChoiceBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    const QRectF r = rect();
    // The shape reaches 24 below the widget, more than the corner radius of 20, so the lower round
    // corners are clipped away and the card meets the bottom edge squarely.
    card.addRoundedRect(r.adjusted(0, 0, 0, 24), 20, 20);
    p.setClipRect(rect());
    p.fillPath(card, WidgetStyle::cardColor(this));
}

#include "moc_choice_bottom_sheet.cpp"
