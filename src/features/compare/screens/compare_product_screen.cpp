/*
 * Shows the comparison as a label column beside a strip of cards that scrolls sideways, both
 * inside one vertical scroll. The constructor builds the frame once, starts both loads and draws.
 * After that redraw() rebuilds labels and cards from the controller's data at each change it
 * reports, so widgets inside the table don't outlive a change. Labels and cards are laid out
 * apart; their rows line up only because redraw() measures both and gives the larger heights to
 * all.
 */
#include "features/compare/screens/compare_product_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/utils/compare_values.h"
#include "features/compare/widgets/compare_card.h"
#include "features/compare/widgets/remove_from_compare_list_bottom_sheet.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

CompareController *compare() { return runController<CompareController>(); }

QScrollArea *bareScroll(Qt::ScrollBarPolicy horizontal, Qt::ScrollBarPolicy vertical)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The content keeps the size it is given, which is why redraw() has to size m_slots itself.
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(horizontal);
    area->setVerticalScrollBarPolicy(vertical);
    // Otherwise the viewport would paint its own background over the page's.
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

// m_labels takes m_table as its parent, so the class must declare m_table first: members are built
// in the order of declaration.
CompareProductScreen::CompareProductScreen(QWidget *parent)
    : QWidget(parent), m_appBar(new CustomAppBar), m_clearAll(new QPushButton), m_clearRow(new QWidget),
      m_tableScroll(bareScroll(Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded)), m_table(new QWidget),
      m_labels(new QWidget(m_table)), m_strip(bareScroll(Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff)),
      m_slots(new QWidget)
{
    setObjectName(QStringLiteral("CompareProductScreen"));
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    m_clearAll->setFlat(true);
    m_clearAll->setCursor(Qt::PointingHandCursor);
    m_clearAll->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 4px 8px; }")
                                  .arg(WidgetStyle::errorColor(this).name()));
    m_clearAll->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    connect(m_clearAll, &QPushButton::clicked, this, &CompareProductScreen::openClearAll);
    auto *clearLine = new QHBoxLayout(m_clearRow);
    clearLine->setContentsMargins(16, 6, 16, 0);
    clearLine->addStretch(1);
    clearLine->addWidget(m_clearAll);

    // One vertical scroll for the whole table: the label column and the sideways strip
    // share its rows.
    m_table->setObjectName(QStringLiteral("compareTable"));
    m_labels->setObjectName(QStringLiteral("labelColumn"));
    m_strip->setObjectName(QStringLiteral("compareStrip"));
    m_strip->setWidget(m_slots);
    auto *tableRow = new QHBoxLayout(m_table);
    tableRow->setContentsMargins(8, 8, 8, 8);
    tableRow->setSpacing(0);
    tableRow->addWidget(m_labels, 0, Qt::AlignTop);
    // The strip takes the width up to its three slots; what is left stays empty at the end.
    tableRow->addWidget(m_strip, 1, Qt::AlignTop);
    tableRow->addStretch(0);
    m_tableScroll->setObjectName(QStringLiteral("tableScroll"));
    // Unlike the strip, the table follows the page's width, which leaves sideways scrolling to the
    // strip.
    m_tableScroll->setWidgetResizable(true);
    m_tableScroll->setWidget(m_table);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(m_clearRow);
    layout->addWidget(m_tableScroll, 1);

    // Connected before the loads start, so that no change they report is missed. Either answer may
    // come first; each leads to a redraw.
    if (CompareController *list = compare()) {
        connect(list, &ChangeNotifier::changed, this, &CompareProductScreen::redraw);
        fireAndForget(list->getCompareList(), "Load the compare list");
        fireAndForget(list->getAttributeList(), "Load the attributes");
    }
    // Also makes the first drawing, with whatever the controller holds before the answers arrive.
    retranslate();
}

QList<CompareCard *> CompareProductScreen::cards() const
{
    // Children are listed in the order they were created, so the index of a card is its slot.
    return m_slots->findChildren<CompareCard *>(QString(), Qt::FindDirectChildrenOnly);
}

// The labels come in row order, which redraw() needs to match them with the heights by index.
QList<QWidget *> CompareProductScreen::labelRows() const
{
    QList<QWidget *> rows;
    for (QWidget *child : m_labels->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->objectName().startsWith(QLatin1String("row_")))
            rows << child;
    }
    return rows;
}

void CompareProductScreen::redraw()
{
    CompareController *list = compare();
    // No controller, no model and no list in the model all end as an empty list, which still draws
    // the empty slots.
    const std::vector<CompareLists> entries =
        list && list->compareModel ? list->compareModel->compare_lists.value_or(std::vector<CompareLists>())
                                   : std::vector<CompareLists>();
    QStringList attributes;
    // An attribute without a name keeps its place as an empty text, so that the later rows don't
    // shift.
    if (list) {
        for (const AttributeModel &attribute : list->attributeList)
            attributes << attribute.name.value_or(QString());
    }
    m_clearRow->setVisible(!entries.empty());
    const int count = int(attributes.size());

    // The label column: an empty header block, then one label per row.
    delete m_labels->layout();
    // Deleted at once and not later, as labelRows() below would find the old labels too. The
    // layout goes first because a widget takes no second one.
    qDeleteAll(m_labels->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *labels = new QVBoxLayout(m_labels);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    // Kept at hand because its final height is known only after the cards are measured.
    QSpacerItem *header = new QSpacerItem(0, CompareTable::kHeaderHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);
    labels->addSpacerItem(header);
    // The cards report their heights by index, so their rows must follow this same order. Two
    // attributes give six rows: price, color, the two attributes, brand, ratings.
    QList<QPair<QString, QString>> rows{{QStringLiteral("row_price"), getTranslated("price")},
                                        {QStringLiteral("row_color"), getTranslated("color")}};
    for (int k = 0; k < count; ++k)
        rows << qMakePair(QStringLiteral("row_attribute_%1").arg(k), attributes.at(k));
    rows << qMakePair(QStringLiteral("row_brand"), getTranslated("brand"))
         << qMakePair(QStringLiteral("row_ratings"), getTranslated("ratings"));
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows.at(i).second, m_labels);
        label->setObjectName(rows.at(i).first);
        label->setAttribute(Qt::WA_StyledBackground);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
        const QColor back = CompareTable::onSurface(i, count) ? WidgetStyle::homeBackground(this)
                                                               : WidgetStyle::cardColor(this);
        // Selecting by object name keeps the style to this one label.
        label->setStyleSheet(QStringLiteral("#%1 { background: %2; padding: 0 4px; }").arg(rows.at(i).first, back.name()));
        labels->addWidget(label);
    }
    labels->addStretch(1);

    // Three slots, filled from the first three entries.
    qDeleteAll(cards());
    delete m_slots->layout();
    auto *slotRow = new QHBoxLayout(m_slots);
    slotRow->setContentsMargins(0, 0, 0, 0);
    slotRow->setSpacing(0);
    for (int slot = 0; slot < CompareValues::kSlots; ++slot) {
        // With two entries, slots 0 and 1 are filled and slot 2 gets a card without product and
        // id. A fourth entry isn't drawn.
        const bool filled = slot < int(entries.size());
        auto *card = new CompareCard(filled ? entries[size_t(slot)].product : std::nullopt,
                                     filled ? entries[size_t(slot)].id : std::nullopt, attributes, m_slots);
        slotRow->addWidget(card);
    }

    // Each row as high as its label wrapped in the column or its highest value needs, at
    // least 48; the name block as high as the longest name's two lines: shared by the
    // label column and every card so that the rows line up.
    const QList<CompareCard *> slotCards = cards();
    const QList<QWidget *> labelled = labelRows();
    int nameBlock = CompareTable::kNameBlock;
    QList<int> rowHeights;
    for (QWidget *label : labelled) {
        // Its padding comes from its style sheet.
        label->ensurePolished();
        rowHeights << std::max(CompareTable::kRowHeight, label->heightForWidth(CompareTable::kLabelWidth));
    }
    // Each card can only raise a height. Two rows starting at 48 and 48, with cards wanting 60 and
    // 40, then 50 and 70, end at 60 and 70.
    for (const CompareCard *card : slotCards) {
        nameBlock = std::max(nameBlock, card->nameBlockWanted());
        const QList<int> wanted = card->rowHeightsWanted();
        for (int i = 0; i < wanted.size() && i < rowHeights.size(); ++i)
            rowHeights[i] = std::max(rowHeights[i], wanted[i]);
    }
    // kHeaderHeight includes a name block of kNameBlock, so that share is swapped for the measured
    // one: a name needing 20 more makes the header 20 higher.
    const int headerHeight = CompareTable::kHeaderHeight - CompareTable::kNameBlock + nameBlock;
    header->changeSize(0, headerHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);
    int height = headerHeight;
    for (int i = 0; i < labelled.size() && i < rowHeights.size(); ++i) {
        labelled[i]->setFixedHeight(rowHeights[i]);
        height += rowHeights[i];
    }
    // A layout doesn't notice changeSize() on a spacer it already holds; without this it could
    // keep the old header height.
    labels->invalidate();
    for (CompareCard *card : slotCards)
        card->fitTable(nameBlock, rowHeights);
    m_labels->setFixedSize(CompareTable::kLabelWidth, height);
    m_slots->setFixedSize(CompareValues::kSlots * CompareTable::kSlotWidth, height);
    // Room for the sideways bar is added below the rows; otherwise the bar would take its height
    // from them and cut into the last one.
    const int bar = m_strip->horizontalScrollBar()->sizeHint().height();
    m_strip->setFixedHeight(height + bar);
    // The strip is at least one slot wide and at most all of them; in between, the cards scroll.
    m_strip->setMaximumWidth(CompareValues::kSlots * CompareTable::kSlotWidth);
    m_strip->setMinimumWidth(std::min(CompareTable::kSlotWidth, CompareValues::kSlots * CompareTable::kSlotWidth));
    m_strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CompareProductScreen::openClearAll()
{
    // Without a navigator the click does nothing.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new RemoveFromCompareListBottomSheet);
}

void CompareProductScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("compare_list"));
    m_clearAll->setText(getTranslated("clear_all"));
    // The row labels get their translated texts in redraw(), so a change of language has to
    // rebuild the table too.
    redraw();
}

void CompareProductScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_compare_product_screen.cpp"
