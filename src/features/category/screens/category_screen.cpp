/*
 * Shows the categories in a narrow left pane and the selected one's subcategories in the right
 * pane, or a spinner while the list is empty. The controller holds the list and the selection;
 * each change it reports leads to redraw(), which rebuilds both panes from scratch. A click on the
 * left goes through select() to the controller and comes back as a redraw, while a click on the
 * right opens a product page or folds a tile in place. Which tiles are open is kept in m_expanded,
 * outside the widgets, so it survives the rebuilding.
 */
#include "features/category/screens/category_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/widgets/category_item.h"
#include "features/product/product_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The content follows the width of the area, so long texts wrap rather than scroll sideways. Its
// layout must be set before it is passed in, as QScrollArea requires, and the area then owns it.
QScrollArea *paneArea(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

// The right pane's lines are plain text rows with a divider, not buttons.
QString lineStyle()
{
    return QStringLiteral("QPushButton { background: transparent; border: none; "
                          "border-bottom: 1px solid rgba(128,128,128,40); border-radius: 0; }"
                          "QPushButton:hover { background: rgba(128,128,128,24); }");
}

// A line of the right pane, laid out by its own row: an optional dot, the text (at
// most two lines) and an optional icon at the far end.
class PaneLine final : public QPushButton
{
public:
    // The text sits in a label and not in the button, because a QPushButton does not wrap its own
    // text. Bold lines, the tile headers, get 12 pixels above and below instead of 10.
    PaneLine(const QString &text, bool dot, int indent, bool bold)
    {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(lineStyle());
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(indent, bold ? 12 : 10, 8, bold ? 12 : 10);
        row->setSpacing(8);
        if (dot)
            row->addWidget(passive(new QLabel(QStringLiteral("•"))));
        m_text = passive(new QLabel(text));
        m_text->setWordWrap(true);
        m_text->setObjectName(QStringLiteral("categoryLineText"));
        if (bold) {
            QFont font = m_text->font();
            font.setWeight(QFont::DemiBold);
            m_text->setFont(font);
        }
        // Measured after the font is set, since the bold weight may change the metrics. With a
        // line spacing of 18 the limit is 2 * 18 + 2 = 38 pixels; longer text is cut off.
        m_text->setMaximumHeight(2 * m_text->fontMetrics().lineSpacing() + 2);
        row->addWidget(m_text, 1);
        m_icon = passive(new QLabel);
        // A hidden label takes no room in the row, so lines without an icon give that width to the
        // text.
        m_icon->hide();
        row->addWidget(m_icon);
    }

    QString lineText() const { return m_text->text(); }

    // A Material icon at the far end; pointing the reading way.
    void setEndIcon(const QString &name)
    {
        // The name is kept because the pixmap has to be drawn again whenever colour or direction
        // changes.
        m_iconName = name;
        drawIcon();
        m_icon->show();
    }

    // QPushButton would work out its size from its own text, which is empty here, so the layout's
    // size is used.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    // The line is made before it joins the page: its direction and colours arrive later.
    void changeEvent(QEvent *event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange
            || event->type() == QEvent::StyleChange)
            drawIcon();
    }

    void showEvent(QShowEvent *event) override
    {
        // By now the line is in its window, so the theme's colour and the screen's pixel ratio can
        // be read.
        QPushButton::showEvent(event);
        drawIcon();
    }

private:
    void drawIcon()
    {
        // Besides skipping lines without an icon, this protects construction: setStyleSheet() can
        // send a style change before m_icon is set, and the name is still empty then.
        if (m_iconName.isEmpty())
            return;
        // The line's own palette is its transparent style sheet's; the window's holds the theme.
        m_icon->setPixmap(MaterialIcons::pixmap(m_iconName, 20, WidgetStyle::textColor(window()), devicePixelRatioF(),
                                                layoutDirection()));
    }

    // Lets clicks and hovering over a label reach the button beneath it.
    static QLabel *passive(QLabel *label)
    {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }

    QLabel *m_text;
    QLabel *m_icon;
    QString m_iconName;
};

} // namespace

// Needs navigatorKey to have a current context, from which the controller is read. The controller
// is not owned by the screen.
CategoryScreen::CategoryScreen(QWidget *parent)
    : QWidget(parent),
      m_categories(navigatorKey.currentContext()->read<CategoryController>())
{
    setObjectName(QStringLiteral("CategoryScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("CATEGORY")}, this);
    layout->addWidget(m_appBar);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);
    m_ring = new QWidget;
    auto *ringLayout = new QVBoxLayout(m_ring);
    auto *spinner = new SpinnerWidget(m_ring, 36);
    spinner->setColor(WidgetStyle::primary(this));
    ringLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(m_ring);

    m_panes = new QWidget;
    auto *panes = new QHBoxLayout(m_panes);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    auto *left = new QWidget;
    m_leftLayout = new QVBoxLayout(left);
    m_leftLayout->setContentsMargins(4, 4, 4, 4);
    m_leftLayout->setSpacing(4);
    m_leftArea = paneArea(left);
    m_leftArea->setFixedWidth(kLeftPaneWidth);
    // The pane is narrow: it scrolls by wheel and touch without a bar.
    m_leftArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftArea->setObjectName(QStringLiteral("categoryLeftPane"));
    auto *right = new QWidget;
    m_rightLayout = new QVBoxLayout(right);
    m_rightLayout->setContentsMargins(8, 4, 8, 4);
    m_rightLayout->setSpacing(0);
    m_rightArea = paneArea(right);
    m_rightArea->setObjectName(QStringLiteral("categoryRightPane"));
    panes->addWidget(m_leftArea);
    panes->addWidget(m_rightArea, 1);
    m_stack->addWidget(m_panes);

    // With this screen as the receiver, the connection ends when the screen is destroyed.
    connect(m_categories, &CategoryController::changed, this, &CategoryScreen::redraw);
    // The first category's products are ready by the time a shopper opens them.
    if (!m_categories->categoryList.empty() && m_categories->categoryList.front().id)
        fireAndForget(ProductFeature::loadBrandOrCategoryProducts(
                          false, QString::number(*m_categories->categoryList.front().id)),
                      "CategoryScreen preload");
    // The list may already be loaded, in which case no change would come to trigger the first
    // drawing. It has to be last, as it uses the stack and both pane layouts.
    redraw();
}

QWidget *CategoryScreen::shownView() const { return m_stack->currentWidget(); }
// An item's position here is its category's position in the controller's list.
QList<CategoryItem *> CategoryScreen::categoryItems() const { return m_items; }
// Row 0 is the "all products" line of the category; subcategory k stands at row k + 1.
QList<QWidget *> CategoryScreen::rightRows() const { return m_rows; }
// Null for a plain line, which has nothing to unfold.
QWidget *CategoryScreen::tileBody(int row) const { return m_bodies.value(row); }

QString CategoryScreen::tileKey(int row) const
{
    return QString::number(m_categories->categorySelectedIndex.value_or(0)) + QString::number(row);
}

// Both tests are needed: a remembered key may belong to a row that has no tile in the present
// drawing.
bool CategoryScreen::isExpanded(int row) const { return m_bodies.contains(row) && m_expanded.contains(tileKey(row)); }

// Changes the existing widgets instead of redrawing, so the other rows stay as they are. A row
// without a body is left alone and no key is stored for it.
void CategoryScreen::setExpanded(int row, bool expanded)
{
    QWidget *body = m_bodies.value(row);
    if (!body)
        return;
    if (expanded)
        m_expanded.insert(tileKey(row));
    else
        m_expanded.remove(tileKey(row));
    body->setVisible(expanded);
    // PaneLine has no Q_OBJECT, so qobject_cast could not recognise it. The cast holds because
    // drawRight() puts only PaneLine headers into m_headers.
    if (auto *header = static_cast<PaneLine *>(m_headers.value(row)))
        header->setEndIcon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

void CategoryScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_appBar->setTitle(getTranslated("CATEGORY"));
        // The fixed texts are translated when the rows are made, so the rows must be made again.
        redraw();
    }
}

// With an empty list the panes are only hidden; their old rows stay until the next drawing with
// categories.
void CategoryScreen::redraw()
{
    if (m_categories->categoryList.empty()) {
        m_stack->setCurrentWidget(m_ring);
        return;
    }
    m_stack->setCurrentWidget(m_panes);
    drawLeft();
    drawRight();
}

void CategoryScreen::drawLeft()
{
    LayoutItems::clear(m_leftLayout);
    // Emptied along with the layout, so that it keeps no pointers to removed items.
    m_items.clear();
    const std::vector<CategoryModel> &list = m_categories->categoryList;
    for (size_t i = 0; i < list.size(); ++i) {
        const CategoryModel &category = list[i];
        // An unset selection equals no position, so no item is marked, although drawRight() then
        // falls back to the first category.
        auto *item = new CategoryItem(category.name.value_or(QString()),
                                      category.icon ? category.icon->pathOrEmpty() : QString(),
                                      m_categories->categorySelectedIndex == int(i));
        // Only the position is captured; select() checks it against the list as it is at the
        // click.
        connect(item, &CategoryItem::clicked, this, [this, i] { select(int(i)); });
        m_leftLayout->addWidget(item);
        m_items << item;
    }
    // Takes up the spare height, so a short list stays at the top.
    m_leftLayout->addStretch();
}

// Builds one "all products" line, then one row per subcategory: a plain line when it has no
// children, otherwise a tile with a header and a foldable body. The row lists and maps are emptied
// first because they point at the widgets being removed.
void CategoryScreen::drawRight()
{
    LayoutItems::clear(m_rightLayout);
    m_rows.clear();
    m_bodies.clear();
    m_headers.clear();
    const std::vector<CategoryModel> &list = m_categories->categoryList;
    const int selected = m_categories->categorySelectedIndex.value_or(0);
    if (selected < 0 || size_t(selected) >= list.size())
        return;
    // The rows act on the records drawn now, not on positions a later load may move.
    const CategoryModel category = list[size_t(selected)];
    auto *all = new PaneLine(getTranslated("all_products"), false, 8, false);
    all->setObjectName(QStringLiteral("categoryLine"));
    all->setEndIcon(QStringLiteral("chevron_right"));
    // The category is captured by value, so the click still works after the controller's list has
    // been replaced. A missing id is passed on as 0.
    connect(all, &QPushButton::clicked, this,
            [this, category] { openProducts(category.id.value_or(0), category.name.value_or(QString())); });
    m_rightLayout->addWidget(all);
    m_rows << all;

    const std::vector<SubCategory> subs = category.childes.value_or(std::vector<SubCategory>());
    for (size_t k = 0; k < subs.size(); ++k) {
        const SubCategory &sub = subs[k];
        // Row 0 is taken, so the third subcategory, k = 2, becomes row 3. The same number is the
        // key in m_bodies and m_headers.
        const int row = int(k) + 1;
        // An absent list and an empty one are treated alike, and past this test sub.childes can be
        // dereferenced.
        const bool hasChildren = sub.childes && !sub.childes->empty();
        if (!hasChildren) {
            auto *plain = new PaneLine(sub.name.value_or(QString()), false, 8, false);
            plain->setObjectName(QStringLiteral("categoryLine"));
            plain->setEndIcon(QStringLiteral("chevron_right"));
            connect(plain, &QPushButton::clicked, this,
                    [this, sub] { openProducts(sub.id.value_or(0), sub.name.value_or(QString())); });
            m_rightLayout->addWidget(plain);
            m_rows << plain;
            continue;
        }
        auto *tile = new QWidget;
        tile->setObjectName(QStringLiteral("categoryTile"));
        auto *tileLayout = new QVBoxLayout(tile);
        tileLayout->setContentsMargins(0, 0, 0, 0);
        tileLayout->setSpacing(0);
        auto *header = new PaneLine(sub.name.value_or(QString()), false, 8, true);
        header->setParent(tile);
        header->setObjectName(QStringLiteral("categoryTileHeader"));
        tileLayout->addWidget(header);
        auto *body = new QWidget(tile);
        auto *bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->setSpacing(0);
        auto *subAll = new PaneLine(getTranslated("all_products"), true, 24, false);
        subAll->setObjectName(QStringLiteral("categoryLine"));
        // This line has the same text as the one at the top of the pane but opens the
        // subcategory's products, not the whole category's.
        connect(subAll, &QPushButton::clicked, this,
                [this, sub] { openProducts(sub.id.value_or(0), sub.name.value_or(QString())); });
        bodyLayout->addWidget(subAll);
        for (const SubSubCategory &leaf : *sub.childes) {
            auto *leafLine = new PaneLine(leaf.name.value_or(QString()), true, 24, false);
            leafLine->setObjectName(QStringLiteral("categoryLine"));
            connect(leafLine, &QPushButton::clicked, this,
                    [this, leaf] { openProducts(leaf.id.value_or(0), leaf.name.value_or(QString())); });
            bodyLayout->addWidget(leafLine);
        }
        tileLayout->addWidget(body);
        m_bodies.insert(row, body);
        m_headers.insert(row, header);
        // Restores what was open before the rebuilding.
        body->setVisible(m_expanded.contains(tileKey(row)));
        // The tile is not on screen yet, so isVisible() would be false for every body;
        // isVisibleTo() tells whether the body itself is hidden.
        header->setEndIcon(body->isVisibleTo(tile) ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        // The state is asked for at the click, so each click turns it over.
        connect(header, &QPushButton::clicked, this, [this, row] { setExpanded(row, !isExpanded(row)); });
        m_rightLayout->addWidget(tile);
        m_rows << tile;
    }
    m_rightLayout->addStretch();
}

void CategoryScreen::select(int index)
{
    const std::vector<CategoryModel> &list = m_categories->categoryList;
    if (index < 0 || size_t(index) >= list.size())
        return;
    // Copied before the selection changes, because that notifies listeners, which may run other
    // code before the id is used.
    const std::optional<qint64> id = list[size_t(index)].id;
    m_categories->changeSelectedIndex(index);
    // The load is started and not waited for, so the panes respond at once. A category without an
    // id is still selected but loads nothing.
    if (id)
        fireAndForget(ProductFeature::loadBrandOrCategoryProducts(false, QString::number(*id)), "CategoryScreen");
}

// Shared by categories, subcategories and their children: the level does not matter, only the id
// and the name to show. Without a navigator for this screen the click does nothing.
void CategoryScreen::openProducts(qint64 id, const QString &name)
{
    RouteNavigator *navigator = StartRoutes::navigatorFor(this);
    if (!navigator)
        return;
    navigator->pushNamed(ProductRoutes::brandAndCategoryProduct,
                         BrandAndCategoryProductArgs{false, QString::number(id), name});
}

#include "moc_category_screen.cpp"
