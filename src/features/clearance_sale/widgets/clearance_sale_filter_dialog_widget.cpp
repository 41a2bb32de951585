/*
 * Shows the clearance filter as a sheet that keeps no ticks of its own: they live in the state
 * behind CatalogueFilter. The constructor builds the sections once, and redraw fills them from
 * that state, first at the end of construction and then whenever the search, a tick source or the
 * shop notifies a change. Choosing a suggestion toggles an entry in that state, and the lists
 * follow through the same signals. Applying hands the sheet to the caller's action, while reset
 * clears the ticks behind a loading box and leaves the sheet open. requestValues turns the ticks
 * into a query without needing a sheet.
 */
#include "features/clearance_sale/widgets/clearance_sale_filter_dialog_widget.h"

#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/models/filter_id_lists.h"
#include "common/product/catalogue_filter.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "helper/change_notifier.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// Bounds for the height of each list. fillList fixes the height between them, so a list longer
// than the upper one scrolls inside its section.
constexpr int kListMin = 40;
constexpr int kListMax = 350;

// The field owns both the completer and its model, so they go with it. The model starts empty and
// redraw fills it; redraw also casts it to QStringListModel, so its type must not change here
// alone.
QCompleter *suggestionCompleter(QLineEdit *field)
{
    auto *completer = new QCompleter(new QStringListModel(field), field);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    field->setCompleter(completer);
    return completer;
}

} // namespace

// Static, and fed only by the shared ticks, so the query can be built when no sheet is open.
// fromShop must match the scope the ticks were made in.
ClearanceSearchQuery ClearanceProductFilterDialog::requestValues(bool fromShop)
{
    // The ticks of the sheet's own scope: what the open sheet shows ticked.
    const CatalogueFilter::TickedIds ticked = CatalogueFilter::tickedIds(fromShop);
    ClearanceSearchQuery query;
    query.categoryIds = FilterIdLists::jsonText(ticked.categories);
    query.brandIds = FilterIdLists::jsonText(ticked.brands);
    // Authors, publishing houses and the type itself go into the query together or not at all:
    // without a product type text the three keep their defaults, even if some people are ticked.
    if (const std::optional<QString> productType = CatalogueFilter::productTypeText()) {
        query.authorIds = FilterIdLists::jsonText(ticked.authors);
        query.publishingIds = FilterIdLists::jsonText(ticked.publishingHouses);
        query.productType = *productType;
    }
    return query;
}

ClearanceProductFilterDialog::ClearanceProductFilterDialog(std::optional<qint64> sellerId, bool fromShop,
                                                           std::vector<AuthorModel>, std::vector<AuthorModel>,
                                                           ApplyAction onApply, QWidget *parent)
    : QWidget(parent), m_sellerId(sellerId), m_fromShop(fromShop), m_onApply(std::move(onApply))
{
    setObjectName(QStringLiteral("ClearanceProductFilterDialog"));
    const QColor text = WidgetStyle::textColor(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 16);
    layout->setSpacing(8);

    auto *handle = new QWidget(this);
    handle->setFixedSize(35, 4);
    QColor handleColor = WidgetStyle::hintColor(this);
    handleColor.setAlphaF(0.5);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(handleColor.name(QColor::HexArgb)));
    layout->addWidget(handle, 0, Qt::AlignHCenter);

    auto *header = new QHBoxLayout;
    // Balances the reset button, or the blank that replaces it, at the other end of the row, so
    // the title stays near the middle.
    header->addSpacing(64);
    auto *title = new QLabel(getTranslated("filter"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    header->addWidget(title, 1);
    auto *reset = new QPushButton(getTranslated("reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    reset->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/reset.png"))));
    reset->setIconSize(QSize(20, 20));
    reset->setFlat(true);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; }")
                             .arg(WidgetStyle::primary(this).name()));
    connect(reset, &QPushButton::clicked, this, [this] {
        // The flag stays up until the running reset has finished, so further clicks do not start a
        // second one with a second loading box.
        if (!m_resetting)
            fireAndForget(this->reset(), "Clearance filter reset");
    });
    m_reset = reset;
    header->addWidget(reset);
    // Takes the place of the reset button while nothing is ticked; redraw shows one or the other,
    // never both.
    m_resetSpace = new QWidget(this);
    header->addWidget(m_resetSpace);
    layout->addLayout(header);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("sections"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(6);

    m_typeTitle = heading("product_type", content);
    sections->addWidget(m_typeTitle);
    m_typeBox = new QWidget(content);
    auto *typeLayout = new QHBoxLayout(m_typeBox);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    m_type = CatalogueFilter::productTypeChoice(m_typeBox, m_redrawing);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.3);
    m_type->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 5px;"
                                         " padding: 6px 8px; color: %3; }")
                              .arg(WidgetStyle::cardColor(this).name(), border.name(QColor::HexArgb), text.name()));
    typeLayout->addWidget(m_type);
    sections->addWidget(m_typeBox);

    m_categoryTitle = heading("CATEGORY", content);
    sections->addWidget(m_categoryTitle);
    m_categoryDivider = divider(content);
    sections->addWidget(m_categoryDivider);
    m_categoryList = listArea(content);
    sections->addWidget(m_categoryList);

    m_brandTitle = heading("brand", content);
    m_brandTitle->setContentsMargins(0, 15, 0, 0);
    sections->addWidget(m_brandTitle);
    m_brandDivider = divider(content);
    sections->addWidget(m_brandDivider);
    m_brandList = listArea(content);
    sections->addWidget(m_brandList);

    // Creates a framed box and hands the field back through the reference, so it has to run before
    // the completer is made for that field.
    const auto searchBox = [this, content](const char *hintKey, QLineEdit *&field) {
        auto *box = new QWidget(content);
        box->setFixedHeight(50);
        QColor boxBorder = WidgetStyle::hintColor(this);
        boxBorder.setAlphaF(0.5);
        // The style sheet selects by this name, which keeps the border and the background off the
        // line edit inside the box.
        box->setObjectName(QStringLiteral("suggestionBox"));
        box->setStyleSheet(QStringLiteral("#suggestionBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                               .arg(WidgetStyle::theme(this).highlightColor.name(), boxBorder.name(QColor::HexArgb)));
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(10, 0, 10, 0);
        field = new QLineEdit(box);
        field->setFrame(false);
        field->setPlaceholderText(getTranslated(hintKey));
        field->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
        field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                 .arg(WidgetStyle::textColor(this).name()));
        boxLayout->addWidget(field);
        return box;
    };

    m_authorTitle = heading("author_creator_artist", content);
    sections->addWidget(m_authorTitle);
    m_authorFieldBox = searchBox("search_by_author", m_authorField);
    m_authorField->setObjectName(QStringLiteral("authorSearch"));
    m_authorCompleter = suggestionCompleter(m_authorField);
    sections->addWidget(m_authorFieldBox);
    m_authorList = listArea(content);
    sections->addWidget(m_authorList);

    m_houseTitle = heading("publishing_house", content);
    sections->addWidget(m_houseTitle);
    m_houseFieldBox = searchBox("search_by_publishing_house", m_houseField);
    m_houseField->setObjectName(QStringLiteral("publishingHouseSearch"));
    m_houseCompleter = suggestionCompleter(m_houseField);
    sections->addWidget(m_houseFieldBox);
    m_houseList = listArea(content);
    sections->addWidget(m_houseList);
    sections->addStretch();

    // The overload with the index is chosen because a row identifies an entry even when two share
    // a name; the overload with the text could not tell them apart.
    connect(m_authorCompleter, QOverload<const QModelIndex &>::of(&QCompleter::activated), this,
            [this](const QModelIndex &index) { chooseFromCompleter(false, index); });
    connect(m_houseCompleter, QOverload<const QModelIndex &>::of(&QCompleter::activated), this,
            [this](const QModelIndex &index) { chooseFromCompleter(true, index); });

    area->setWidget(content);
    // After setWidget, which has the content fill itself: the sheet's colour all through.
    content->setAutoFillBackground(false);
    layout->addWidget(area, 1);

    m_apply = new CustomButton({.onTap = [this] { apply(); }, .buttonLabel = getTranslated("apply")}, this);
    m_apply->setObjectName(QStringLiteral("apply"));
    layout->addWidget(m_apply);

    // Each of these notifiers may be missing, hence the tests. With the sheet as receiver, the
    // connections end when it is destroyed.
    if (ChangeNotifier *search = CatalogueFilter::searchSource())
        connect(search, &ChangeNotifier::changed, this, &ClearanceProductFilterDialog::redraw);
    for (ChangeNotifier *source : CatalogueFilter::tickSources())
        connect(source, &ChangeNotifier::changed, this, &ClearanceProductFilterDialog::redraw);
    if (ChangeNotifier *shop = ClearanceSaleSources::notifierOf(ClearanceSaleSources::ofRun().shop.notifier))
        connect(shop, &ChangeNotifier::changed, this, &ClearanceProductFilterDialog::redraw);
    // Comes last because redraw touches every section, completer and list created above.
    redraw();
}

// A content hint of 500 is raised to 560 and then capped: a window 800 high allows 720, so 560
// stays, while one 600 high allows 540 and wins. Before the sheet sits in a window, window() is
// the sheet itself and the cap is 700.
QSize ClearanceProductFilterDialog::sizeHint() const
{
    // At most 90 % of the window high (the navigator caps a sheet there too).
    const QWidget *window = this->window();
    const int cap = window && window != this ? window->height() * 9 / 10 : 700;
    return {QWidget::sizeHint().width(), qMin(qMax(QWidget::sizeHint().height(), 560), qMax(200, cap))};
}

QLabel *ClearanceProductFilterDialog::heading(const char *key, QWidget *parent)
{
    auto *label = new QLabel(getTranslated(key), parent);
    // Keeps the untranslated key with the label, so sections() can report which headings are shown
    // in any language.
    label->setProperty("headingKey", QString::fromLatin1(key));
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::textColor(this).name()));
    return label;
}

QWidget *ClearanceProductFilterDialog::divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    QColor color = WidgetStyle::hintColor(this);
    color.setAlphaF(0.25);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name(QColor::HexArgb)));
    return line;
}

QScrollArea *ClearanceProductFilterDialog::listArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setMinimumHeight(kListMin);
    area->setMaximumHeight(kListMax);
    // An empty widget is put in from the start, because rows() asks the area for its widget
    // without testing for null.
    auto *rows = new QWidget;
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    area->setWidget(rows);
    rows->setAutoFillBackground(false);
    return area;
}

// Replaces the whole content instead of updating single rows, since an entry's tick, its indent
// and the number of entries can all change at once.
void ClearanceProductFilterDialog::fillList(QScrollArea *area, const std::vector<CatalogueFilter::Row> &entries)
{
    // Read before the old rows leave, because the scroll position belongs to them and would
    // otherwise be lost on every tick.
    const int scrolled = area->verticalScrollBar()->value();
    auto *rows = new QWidget;
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int height = 0;
    for (const CatalogueFilter::Row &entry : entries) {
        auto *item = new ClearanceCategoryFilterItem({entry.name, entry.checked, entry.toggle});
        item->setContentsMargins(entry.indent, 0, 0, 0);
        layout->addWidget(item);
        // Adds up the size hints because the new rows have not been laid out yet and have no real
        // height.
        height += item->sizeHint().height();
    }
    layout->addStretch();
    // The row being clicked may be the one that asked for this redraw: old rows go
    // once the event loop turns.
    if (QWidget *old = area->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    area->setWidget(rows);
    rows->setAutoFillBackground(false);
    // Twelve rows of 36 need 432 and get 350 with scrolling; three need 108 and get just that; an
    // empty list still takes 40.
    area->setFixedHeight(qBound(kListMin, height, kListMax));
    // The scroll bar clamps the value, so a list that became shorter cannot be scrolled past its
    // end.
    area->verticalScrollBar()->setValue(scrolled);
}

QList<ClearanceCategoryFilterItem *> ClearanceProductFilterDialog::rows() const
{
    QList<ClearanceCategoryFilterItem *> list;
    // isVisibleTo tells whether a list would show once the sheet does, so this also works before
    // the sheet is on screen. Rows that wait for deletion no longer belong to the area and are not
    // found.
    for (QScrollArea *area : {m_categoryList, m_brandList, m_authorList, m_houseList})
        if (area->isVisibleTo(this))
            list << area->widget()->findChildren<ClearanceCategoryFilterItem *>();
    return list;
}

// Returns the first match in the order of categories, brands, authors and publishing houses, so a
// title found in two lists gives the earlier one, and null when no visible list has it.
ClearanceCategoryFilterItem *ClearanceProductFilterDialog::rowTitled(const QString &title) const
{
    for (ClearanceCategoryFilterItem *row : rows())
        if (row->titleLabel()->text() == title)
            return row;
    return nullptr;
}

QStringList ClearanceProductFilterDialog::sections() const
{
    QStringList keys;
    for (QLabel *label : {m_typeTitle, m_categoryTitle, m_brandTitle, m_authorTitle, m_houseTitle})
        if (label->isVisibleTo(this))
            keys << label->property("headingKey").toString();
    return keys;
}

// Reads everything anew from the shared state, so it can run at any time and as often as the
// sources notify. It changes no ticks itself.
void ClearanceProductFilterDialog::redraw()
{
    const CatalogueFilter filter(m_fromShop);
    const bool offersTypes = CatalogueFilter::offersProductTypes();
    m_typeTitle->setVisible(offersTypes);
    m_typeBox->setVisible(offersTypes);
    // The flag is up only while the box is set from the state; productTypeChoice was given the
    // same flag, so this change can be told from one made by the user.
    m_redrawing = true;
    const int type = filter.productType();
    CatalogueFilter::showProductType(m_type, type);
    m_redrawing = false;

    const bool somethingTicked = filter.anythingTicked();
    m_reset->setVisible(somethingTicked);
    m_resetSpace->setVisible(!somethingTicked);
    const QWidget *window = this->window();
    // The blank is 19 % of the window's width, for example 190 in a window of 1000, and only 1
    // high so that it does not stretch the row.
    m_resetSpace->setFixedSize(qRound((window ? window->width() : width()) * 0.19), 1);

    // Categories, with the sub-categories of each ticked one under it.
    const std::vector<CatalogueFilter::Row> categoryRows = CatalogueFilter::categoryRows();
    m_categoryList->setVisible(!categoryRows.empty());
    fillList(m_categoryList, categoryRows);

    const std::vector<CatalogueFilter::Row> brandRows = CatalogueFilter::brandRows();
    // Type 0 leaves brands and people both open, 1 leaves only brands and 2 only people. A section
    // also stays hidden when it has no entries.
    const bool showBrands = (type == 0 || type == 1) && !brandRows.empty();
    m_brandTitle->setVisible(showBrands);
    m_brandDivider->setVisible(showBrands);
    m_brandList->setVisible(showBrands);
    // A hidden list is emptied as well, so no rows from an earlier type remain in it.
    fillList(m_brandList, showBrands ? brandRows : std::vector<CatalogueFilter::Row>());

    // Treats authors and publishing houses alike; the first argument picks which list is read and
    // which rows are built.
    const auto people = [&filter, type, this](bool publishingHouses, QLabel *title, QWidget *box, QCompleter *completer,
                                              QScrollArea *area) {
        const std::optional<std::vector<AuthorModel>> &list =
            publishingHouses ? filter.publishingHouses() : filter.authors();
        const bool shown = list && !list->empty() && (type == 0 || type == 2);
        title->setVisible(shown);
        box->setVisible(shown);
        area->setVisible(shown);
        auto *model = static_cast<QStringListModel *>(completer->model());
        // chooseFromCompleter takes a row of this model as a position in the list, so the names
        // must stay in the list's order, one for each entry.
        const QStringList names = AuthorModel::namesOf(list);
        // Setting the strings resets the model, which would disturb suggestions that are open. A
        // redraw that brings the same names leaves them alone.
        if (model->stringList() != names)
            model->setStringList(names);
        fillList(area, shown ? filter.peopleRows(publishingHouses) : std::vector<CatalogueFilter::Row>());
    };
    people(false, m_authorTitle, m_authorFieldBox, m_authorCompleter, m_authorList);
    people(true, m_houseTitle, m_houseFieldBox, m_houseCompleter, m_houseList);
}

// Turns a suggestion into a position in the full list and toggles that entry.
void ClearanceProductFilterDialog::chooseFromCompleter(bool publishingHouses, const QModelIndex &index)
{
    QModelIndex source = index;
    // The index belongs to the filtered suggestions. If typing leaves entries 1 and 4 of the list,
    // the second suggestion has row 1 here but row 4 in the source, and row 1 would tick the wrong
    // person.
    if (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model()))
        source = proxy->mapToSource(index);
    const int position = source.row();
    const CatalogueFilter filter(m_fromShop);
    const std::optional<std::vector<AuthorModel>> &list = publishingHouses ? filter.publishingHouses() : filter.authors();
    // The list can be absent or shorter than when the suggestions were built; then nothing is
    // written or toggled.
    if (!list || position < 0 || position >= int(list->size()))
        return;
    QLineEdit *field = publishingHouses ? m_houseField : m_authorField;
    // Done before the toggle, because the toggle can set off a redraw and the name is read through
    // a reference to the list. An entry without a name clears the field.
    field->setText((*list)[size_t(position)].name.value_or(QString()));
    // Choosing ticks an unticked entry and unticks a ticked one.
    filter.togglePerson(publishingHouses, position);
}

// Picks a suggestion from code the way a click in the popup does, counting rows in the filtered
// list. Returns false when the field is empty or has no such suggestion.
bool ClearanceProductFilterDialog::chooseSuggestion(bool publishingHouses, int suggestionRow)
{
    QCompleter *completer = publishingHouses ? m_houseCompleter : m_authorCompleter;
    QLineEdit *field = publishingHouses ? m_houseField : m_authorField;
    // An empty prefix filters nothing out, so a row would then point into the whole list and not
    // at a suggestion.
    if (field->text().isEmpty())
        return false;
    // Filters for the current text first, since the rows counted below come from that filtering.
    completer->setCompletionPrefix(field->text());
    QAbstractItemModel *suggestions = completer->completionModel();
    if (suggestionRow < 0 || suggestionRow >= suggestions->rowCount())
        return false;
    chooseFromCompleter(publishingHouses, suggestions->index(suggestionRow, 0));
    return true;
}

// Hands over the sheet without closing it; what happens to it is up to the action.
void ClearanceProductFilterDialog::apply()
{
    if (m_onApply)
        m_onApply(this);
}

// The sheet can be destroyed while this waits, so it and the overlays are held by QPointers, which
// turn null by themselves. After the wait, members may be used only once self has been tested.
QCoro::Task<void> ClearanceProductFilterDialog::reset()
{
    QPointer<ClearanceProductFilterDialog> self(this);
    m_resetting = true;
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    QPointer<QWidget> loader;
    if (navigator) {
        auto *content = new CustomLoaderWidget(120);
        navigator->showDialog(content, false);
        loader = content;
    }
    // The seller counts only inside a shop. Both members are read here, before the wait, while the
    // sheet surely exists.
    const std::optional<qint64> sellerId = m_fromShop ? m_sellerId : std::nullopt;
    co_await CatalogueFilter::resetTicks(sellerId, m_fromShop);
    // Touches only the run's shared sources and no member, so it is done even if the sheet has
    // gone in the meantime.
    if (const ClearanceSaleSources::Shop &shop = ClearanceSaleSources::ofRun().shop;
        ClearanceSaleSources::notifierOf(shop.notifier))
        shop.disableSearch(true);
    // The loading box, by name: the sheet stays open with its ticks cleared.
    if (self) {
        if (navigator && loader)
            navigator->closeOverlay(loader.data());
        // Lowered before the redraw, so that the reset button works again as soon as something is
        // ticked.
        m_resetting = false;
        redraw();
    } else if (navigator && loader) {
        navigator->closeOverlay(loader.data());
    }
}

// Only the top corners are rounded, by 20. This is the colour that shows through the sections,
// whose scroll areas and contents have their own filling turned off.
void ClearanceProductFilterDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), 20), WidgetStyle::theme(this).highlightColor);
}

#include "moc_clearance_sale_filter_dialog_widget.cpp"
