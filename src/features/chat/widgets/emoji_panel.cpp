/*
 * Fills a grid with emoji from the recent list, one catalogue group or a search, and puts the
 * chosen one into a text field. A change of page, search text or language ends in refresh(), which
 * works out the list, hands it to the model and shows a label instead of the grid when the list is
 * empty. An event filter on the grid's viewport turns mouse events into a choice or a popup of
 * skin tones. Grid and popup both end in choose(), which inserts the emoji, records it as recent
 * and emits chosen().
 */
#include "features/chat/widgets/emoji_panel.h"

#include "common/basewidget/flow_layout.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/chat/domain/models/emoji_catalogue.h"
#include "features/chat/widgets/emoji_glyphs.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Paints a cell in layers: the hover patch, the picture over it, then the corner mark. It reads
// only DisplayRole and UserRole, so the model decides both the picture and the mark.
class GlyphDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {EmojiPanel::kCell, EmojiPanel::kCell};
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString emoji = index.data(Qt::DisplayRole).toString();
        const QRect box = option.rect;
        if (option.state & QStyle::State_MouseOver) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            QColor hover = WidgetStyle::primary(option.widget);
            hover.setAlphaF(0.12);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            // Pulled in by 2 on each side: a cell of 40 gets a patch of 36, and two neighbours
            // stay 4 apart.
            painter->drawRoundedRect(QRectF(box).adjusted(2, 2, -2, -2), 8, 8);
            painter->restore();
        }
        const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
        const int side = EmojiPanel::kGlyph;
        // Centred in the cell: a picture of 28 in a cell of 40 starts 6 from the left and 6 from
        // the top.
        painter->drawImage(QPoint(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2),
                           EmojiGlyphs::picture(emoji, side, ratio));
        if (index.data(Qt::UserRole).toBool()) {
            // A small corner mark: this one has skin tones.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(WidgetStyle::hintColor(option.widget));
            // QRect::right() is the last pixel inside, not the edge. For a cell at 0 with a side
            // of 40 it is 39, so the corner is at 35, 35 and the other two points are 29, 35 and
            // 35, 29.
            const QPointF corner(box.right() - 4, box.bottom() - 4);
            const QPointF triangle[3] = {corner, corner - QPointF(6, 0), corner - QPointF(0, 6)};
            painter->drawPolygon(triangle, 3);
            painter->restore();
        }
    }
};

QString groupKey(const QString &group) { return QStringLiteral("emoji_group_") + group; }

} // namespace

void EmojiGridModel::setEmoji(QStringList emoji)
{
    // The list must change between the begin and end calls: the reset makes the view drop its old
    // indexes and ask for the new rows.
    beginResetModel();
    m_emoji = std::move(emoji);
    endResetModel();
}

QVariant EmojiGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_emoji.size())
        return {};
    const QString &emoji = m_emoji[index.row()];
    switch (role) {
    case Qt::DisplayRole: return emoji;
    case Qt::ToolTipRole:
    // The catalogue's name serves both the tooltip and screen readers. An emoji the catalogue does
    // not know gets an empty name.
    case Qt::AccessibleTextRole: {
        const EmojiEntry *entry = EmojiCatalogue::instance().entryOf(emoji);
        return entry ? entry->name : QString();
    }
    // True only when the entry found is for this very emoji and has tones. A toned variant that
    // resolves to its base entry therefore gets no corner mark.
    case Qt::UserRole: {
        const EmojiEntry *entry = EmojiCatalogue::instance().entryOf(emoji);
        return entry && entry->emoji == emoji && !entry->tones.isEmpty();
    }
    default: return {};
    }
}

EmojiPanel::EmojiPanel(std::shared_ptr<SettingsStore> settings, QWidget *parent)
    : QWidget(parent), m_recents(std::make_unique<EmojiRecents>(std::move(settings))),
      m_ahead(std::make_unique<EmojiGlyphs::Ahead>(kGlyph, devicePixelRatioF()))
{
    setObjectName(QStringLiteral("EmojiPanel"));
    setFixedHeight(kHeight);
    // Created without a parent, like the grid, the label and the bar: adding them to the column
    // layout below makes the panel their owner.
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("emojiSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // textChanged also fires when code changes the text, which is why showPage() blocks signals
    // while it clears the field.
    connect(m_search, &QLineEdit::textChanged, this, &EmojiPanel::refresh);

    m_model = new EmojiGridModel(this);
    m_grid = new QListView;
    m_grid->setObjectName(QStringLiteral("emojiGrid"));
    m_grid->setModel(m_model);
    // A view does not own its delegate, so the grid is passed as the parent that deletes it.
    m_grid->setItemDelegate(new GlyphDelegate(m_grid));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    // The delegate gives one size for all cells, so the view may measure a single item instead of
    // the whole list.
    m_grid->setUniformItemSizes(true);
    m_grid->setGridSize(QSize(kCell, kCell));
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->verticalScrollBar()->setSingleStep(kCell / 2);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setMouseTracking(true);
    // Without this a click on the grid would take the keyboard focus away from the message field.
    m_grid->setFocusPolicy(Qt::NoFocus);
    // Mouse events arrive at the viewport and not at the list view itself, so the filter has to
    // sit there.
    m_grid->viewport()->installEventFilter(this);
    // Neither the grid nor its viewport fills its background, so the card colour from paintEvent()
    // shows through.
    m_grid->setAutoFillBackground(false);
    m_grid->viewport()->setAutoFillBackground(false);

    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("emojiEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette hint = m_empty->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_empty->setPalette(hint);

    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("emojiPages"));
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(6, 0, 6, 0);
    bar->setSpacing(2);
    m_pages = new QButtonGroup(this);
    m_pages->setExclusive(true);
    const std::vector<EmojiGroup> &groups = EmojiCatalogue::instance().groups();
    // One more page than there are groups: page 0 is the recent list and page n shows groups[n -
    // 1]. Three groups give buttons 0 to 3.
    for (int page = 0; page <= int(groups.size()); ++page) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("emojiPage%1").arg(page));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFixedSize(34, 32);
        button->setIconSize(QSize(20, 20));
        button->setCursor(Qt::PointingHandCursor);
        if (page == 0)
            button->setIcon(MaterialIcons::icon(QStringLiteral("history"), WidgetStyle::hintColor(this), 20));
        else if (!groups[size_t(page - 1)].entries.empty())
            button->setIcon(QIcon(QPixmap::fromImage(
                EmojiGlyphs::picture(groups[size_t(page - 1)].entries.front().emoji, 20, devicePixelRatioF()))));
        // The id is the page number. showPage() receives it from idClicked, and retranslate()
        // reads it back to find the group.
        m_pages->addButton(button, page);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    // idClicked comes from clicks and not from setChecked(), so showPage() can check a button
    // without calling itself again.
    connect(m_pages, &QButtonGroup::idClicked, this, &EmojiPanel::showPage);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(4);
    column->addWidget(m_search);
    // The grid and the label have the same stretch and refresh() shows one of them at a time, so
    // either fills the same space.
    column->addWidget(m_grid, 1);
    column->addWidget(m_empty, 1);
    column->addWidget(m_bar);

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(500);
    // The flag is set only when a popup really opened. Holding an emoji without tones leaves it
    // false, and the release still chooses that emoji.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressedRow >= 0 && openTones(m_pressedRow))
            m_longPressed = true;
    });
    // Both calls reach refresh(), which uses the search field, model, grid and label, so they must
    // stay after the widgets are built.
    retranslate();
    showPage(0);
    // Every page's emoji are drawn ahead, the one on show first (see EmojiGlyphs).
    QStringList all;
    all.reserve(EmojiCatalogue::instance().count());
    for (const EmojiGroup &group : groups)
        for (const EmojiEntry &entry : group.entries)
            all << entry.emoji;
    m_ahead->append(all);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
EmojiPanel::~EmojiPanel() = default;

int EmojiPanel::pageCount() const { return int(EmojiCatalogue::instance().groups().size()) + 1; }

QList<QToolButton *> EmojiPanel::pageButtons() const
{
    QList<QToolButton *> buttons;
    // The cast holds because the constructor puts only QToolButtons into the group.
    for (QAbstractButton *button : m_pages->buttons())
        buttons << static_cast<QToolButton *>(button);
    return buttons;
}

void EmojiPanel::showPage(int page)
{
    // A page out of range is moved to the nearest one: with nine groups, 20 shows page 9 and -1
    // shows the recent ones.
    m_page = std::clamp(page, 0, pageCount() - 1);
    if (QAbstractButton *button = m_pages->button(m_page))
        button->setChecked(true);
    if (!m_search->text().isEmpty()) {
        // A page chosen ends the search.
        const QSignalBlocker quiet(m_search);
        // With signals on, clear() would run refresh() through textChanged, and the call below
        // would run it a second time.
        m_search->clear();
    }
    refresh();
    m_grid->scrollToTop();
}

// Search text wins over the page. It asks the catalogue and not the current page, and m_page is
// left alone, so emptying the field brings that page back.
void EmojiPanel::refresh()
{
    // The popup belongs to a row of the old list, so it goes before the rows change.
    closeTones();
    QStringList shown;
    const QString text = m_search->text();
    const EmojiCatalogue &catalogue = EmojiCatalogue::instance();
    // A field holding only spaces does not count as a search, and the page stays on show.
    if (!text.trimmed().isEmpty()) {
        for (const EmojiEntry *entry : catalogue.search(text))
            shown << entry->emoji;
        m_empty->setText(getTranslated("emoji_no_match"));
    } else if (m_page == 0) {
        shown = m_recents->list();
        m_empty->setText(getTranslated("no_recents"));
    } else {
        for (const EmojiEntry &entry : catalogue.groups()[size_t(m_page - 1)].entries)
            shown << entry.emoji;
    }
    m_ahead->prefer(shown);
    m_model->setEmoji(shown);
    m_grid->setVisible(!shown.isEmpty());
    m_empty->setVisible(shown.isEmpty());
}

void EmojiPanel::insertAt(QPlainTextEdit *field, const QString &text)
{
    // A null field is ignored. m_target is a QPointer, so choose() can still pass it after the
    // field has been destroyed.
    if (!field || text.isEmpty())
        return;
    QTextCursor cursor = field->textCursor();
    // Its own edit block: undo takes the whole sequence back, never half of it, and never
    // the typing before it.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    // textCursor() returns a copy. Setting it back moves the field's own cursor behind the
    // inserted text.
    field->setTextCursor(cursor);
}

// Without a target the insertion does nothing, but the emoji is still recorded and signalled. An
// empty string does nothing at all.
void EmojiPanel::choose(const QString &emoji)
{
    if (emoji.isEmpty())
        return;
    closeTones();
    insertAt(m_target, emoji);
    m_recents->add(emoji);
    // The recent page is rebuilt when it shows; another page stays as it is.
    if (m_page == 0 && m_search->text().isEmpty())
        refresh();
    Q_EMIT chosen(emoji);
}

QList<QToolButton *> EmojiPanel::toneButtons() const
{
    // The buttons are found by the object name that openTones() gives them, so the two names have
    // to stay the same.
    return m_tones ? m_tones->findChildren<QToolButton *>(QStringLiteral("emojiTone")) : QList<QToolButton *>();
}

void EmojiPanel::closeTones()
{
    if (m_tones) {
        m_tones->hide();
        // choose() runs from the click of a button inside this popup. Deleting the popup at once
        // would destroy that button in the middle of its own signal.
        m_tones->deleteLater();
        // Cleared now and not when the deletion happens, so tonePopup() is null at once and a new
        // popup can take its place.
        m_tones = nullptr;
    }
}

bool EmojiPanel::openTones(int row)
{
    if (row < 0 || row >= m_model->emoji().size())
        return false;
    const EmojiEntry *entry = EmojiCatalogue::instance().entryOf(m_model->emoji()[row]);
    if (!entry || entry->tones.isEmpty())
        return false;
    // Done only after the checks above: a row without tones returns false and leaves an open popup
    // as it is.
    closeTones();
    auto *popup = new QWidget(this);
    popup->setObjectName(QStringLiteral("emojiTones"));
    popup->setAutoFillBackground(true);
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, WidgetStyle::cardColor(this));
    popup->setPalette(palette);
    auto *flow = new FlowLayout(popup, 2);
    flow->setContentsMargins(4, 4, 4, 4);
    // The entry's own emoji comes first, so the form without a tone can be chosen from the popup
    // too.
    QStringList variants{entry->emoji};
    variants << entry->tones;
    for (const QString &variant : std::as_const(variants)) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("emojiTone"));
        button->setAutoRaise(true);
        button->setFixedSize(kCell, kCell);
        button->setIconSize(QSize(kGlyph, kGlyph));
        button->setIcon(QIcon(QPixmap::fromImage(EmojiGlyphs::picture(variant, kGlyph, devicePixelRatioF()))));
        button->setProperty("emoji", variant);
        button->setToolTip(entry->name);
        // The variant is captured by value, because the list it comes from ends with this call
        // while the button lives on.
        connect(button, &QToolButton::clicked, this, [this, variant] { choose(variant); });
        flow->addWidget(button);
    }
    // As many columns as fit, but no more than there are variants. At a panel width of 360, (360 -
    // 12) / 42 gives 8; six variants then take 6 columns and a popup width of 6 * 42 + 8 = 260.
    const int columns = std::min<int>(int(variants.size()), std::max(1, (width() - 12) / (kCell + 2)));
    const int popupWidth = columns * (kCell + 2) + 8;
    const int popupHeight = flow->heightForWidth(popupWidth);
    const QRect item = m_grid->visualRect(m_model->index(row));
    // visualRect() answers in viewport coordinates, while the popup is a child of the panel and is
    // placed in the panel's.
    const QPoint at = m_grid->viewport()->mapTo(this, item.topLeft());
    // Centred over the cell, then kept 4 inside the panel. With a panel of 360 and a popup of 260,
    // a cell at 300 asks for 190 and gets 96. The inner max keeps the upper bound from falling
    // below 4, which std::clamp does not allow.
    const int x = std::clamp(at.x() - popupWidth / 2 + kCell / 2, 4, std::max(4, width() - popupWidth - 4));
    // Just above the cell, with a gap of 2. Near the top of the panel the clamp pushes it down, so
    // it may cover the cell.
    const int y = std::clamp(at.y() - popupHeight - 2, 4, std::max(4, height() - popupHeight - 4));
    popup->setGeometry(x, y, popupWidth, popupHeight);
    popup->show();
    popup->raise();
    m_tones = popup;
    return true;
}

// Returning true keeps an event from the list view, so presses and releases of the left button are
// handled here alone. The press stores the row, the timer may open the tones, and the release
// decides whether it was a click.
bool EmojiPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton) {
            if (index.isValid())
                openTones(index.row());
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            // A left press anywhere in the grid closes the popup, also where there is no emoji.
            closeTones();
            m_pressedRow = index.isValid() ? index.row() : -1;
            m_longPressed = false;
            if (m_pressedRow >= 0)
                m_longPress.start();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        m_longPress.stop();
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        // Both values are read before they are reset, so the next press starts fresh whatever this
        // release does.
        const bool held = m_longPressed;
        m_longPressed = false;
        const int pressed = m_pressedRow;
        m_pressedRow = -1;
        // A click counts only when it ends on the cell where it began: pressing row 3 and
        // releasing on row 4 chooses nothing. Neither does a hold that opened the tones.
        if (!held && index.isValid() && index.row() == pressed)
            choose(m_model->emoji()[index.row()]);
        return true;
    }
    // Qt sends this in place of the second press. m_pressedRow is still -1, so the release after
    // it chooses nothing, and a double click inserts one emoji.
    case QEvent::MouseButtonDblClick: return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void EmojiPanel::retranslate()
{
    m_search->setPlaceholderText(getTranslated("search_emoji"));
    const std::vector<EmojiGroup> &groups = EmojiCatalogue::instance().groups();
    for (QAbstractButton *button : m_pages->buttons()) {
        const int page = m_pages->id(button);
        // Page 0 has to be tested first: it has no group, and page - 1 would not be a valid index.
        button->setToolTip(page == 0 ? getTranslated("emoji_recents") : getTranslated(groupKey(groups[size_t(page - 1)].name)));
    }
    // The label's text is translated inside refresh(), so a new language needs it as well.
    refresh();
}

void EmojiPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void EmojiPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WidgetStyle::cardColor(this));
    p.setPen(WidgetStyle::dividerColor(this));
    p.drawLine(0, 0, width(), 0);
}

#include "moc_emoji_panel.cpp"
