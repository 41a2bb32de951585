/*
 * Shows a searchable country list on a rounded card and reports the country that is picked.
 * rebuild fills the list from the search text at the start and after each edit, and tags a row
 * with its index and the source list it came from. A click, an activated row, Return in the search
 * field and pickRow all end in pickItem, which reads those tags, emits countryPicked and then
 * closeRequested. The dialog does not close itself: whoever shows it must act on closeRequested.
 */
#include "common/basewidget/code_picker_dialog.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Qt::UserRole itself holds the dial code, so the extra roles start one above it. The index counts
// within the favourites or within the full list, and kFavouriteRole tells which.
constexpr int kCountryRole = Qt::UserRole + 1;
constexpr int kSeparatorRole = Qt::UserRole + 2;
constexpr int kFavouriteRole = Qt::UserRole + 3;

// A country row: the name at the start, the dial code (always left to right) at the end.
class CountryDelegate : public QStyledItemDelegate
{
public:
    // The owner serves both as the QObject parent, which deletes the delegate, and as the widget
    // whose theme gives the colours.
    explicit CountryDelegate(QWidget *owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows differ in height, 9 for the separator and 44 for a country, which is why the list
        // has uniform item sizes switched off.
        if (index.data(kSeparatorRole).toBool())
            return {option.rect.width(), 9};
        return {option.rect.width(), 44};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (index.data(kSeparatorRole).toBool()) {
            p->setPen(QPen(WidgetStyle::dividerColor(m_owner), 1));
            p->drawLine(r.left() + 12, r.center().y(), r.right() - 12, r.center().y());
            p->restore();
            return;
        }
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            QColor wash = WidgetStyle::schemePrimary(m_owner);
            // A selected row keeps its stronger wash under the mouse, since selection is tested
            // first.
            wash.setAlpha(option.state & QStyle::State_Selected ? 40 : 22);
            p->setPen(Qt::NoPen);
            p->setBrush(wash);
            p->drawRoundedRect(QRectF(r).adjusted(4, 2, -4, -2), 6, 6);
        }
        const QString name = index.data(Qt::DisplayRole).toString();
        const QString dial = index.data(Qt::UserRole).toString();
        const Qt::LayoutDirection dir = option.direction;
        const QFont nameFont = WidgetStyle::font(WidgetStyle::fontSizeDefault());
        const QFont dialFont = WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold);
        const int dialWidth = QFontMetrics(dialFont).horizontalAdvance(dial) + 4;
        // Both rectangles are laid out left to right and mirrored afterwards. In a row 350 wide
        // starting at 0, with a dial width of 50, the code takes x 285 to 334 and the name 14 to
        // 273; right to left, the name lands on 76 to 335.
        const QRect dialLogical(r.right() - 14 - dialWidth, r.top(), dialWidth, r.height());
        const QRect nameLogical(r.left() + 14, r.top(), qMax(0, r.width() - 28 - dialWidth - 12), r.height());
        const QRect dialRect = QStyle::visualRect(dir, r, dialLogical);
        const QRect nameRect = QStyle::visualRect(dir, r, nameLogical);
        p->setFont(nameFont);
        p->setPen(WidgetStyle::textColor(m_owner));
        // The name gives way to the dial code: it is cut with an ellipsis when it does not fit,
        // while the code gets its full measured width.
        const QString shownName = QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, nameRect.width());
        p->drawText(nameRect, int(QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter)), shownName);
        p->setFont(dialFont);
        p->setPen(WidgetStyle::hintColor(m_owner));
        // Alignment follows the row's direction but the text direction is forced, so the plus sign
        // stays in front of the digits in a right-to-left row too.
        QTextOption ltr(QStyle::visualAlignment(dir, Qt::AlignRight | Qt::AlignVCenter));
        ltr.setTextDirection(Qt::LeftToRight);
        p->drawText(QRectF(dialRect), dial, ltr);
        p->restore();
    }

private:
    QWidget *m_owner;
};

} // namespace

CodePickerDialog::CodePickerDialog(QList<CountryCode> elements, QList<CountryCode> favorites,
                                   std::optional<QColor> backgroundColor, QWidget *parent)
    : QWidget(parent)
    , m_elements(std::move(elements))
    , m_favorites(std::move(favorites))
    , m_background(backgroundColor)
    , m_search(new QLineEdit)
    , m_close(new QToolButton)
    , m_list(new QListWidget)
    , m_empty(new QLabel)
{
    setObjectName(QStringLiteral("codePickerDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto *top = new QHBoxLayout;
    m_search->setObjectName(QStringLiteral("countrySearch"));
    m_search->setClearButtonEnabled(true);
    // The filter sees the arrow keys before the search field does; see eventFilter.
    m_search->installEventFilter(this);
    m_close->setObjectName(QStringLiteral("codePickerClose"));
    m_close->setAutoRaise(true);
    m_close->setFixedSize(36, 36);
    m_close->setIconSize(QSize(22, 22));
    m_close->setCursor(Qt::PointingHandCursor);
    top->addWidget(m_search, 1);
    top->addWidget(m_close);
    column->addLayout(top);

    m_list->setObjectName(QStringLiteral("countryList"));
    m_list->setItemDelegate(new CountryDelegate(this));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(false);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list, 1);
    m_empty->setObjectName(QStringLiteral("noCountryFound"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->hide();
    column->addWidget(m_empty, 1);

    connect(m_search, &QLineEdit::textChanged, this, &CodePickerDialog::rebuild);
    // rebuild makes the first row current, so typing and pressing Return picks the first match.
    // The fallback to row 0 covers a list without a current row, and an empty list picks nothing.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        QListWidgetItem *item = m_list->currentItem();
        if (!item || item->isHidden()) {
            const QList<CountryCode> shown = visibleCountries();
            if (!shown.isEmpty())
                pickRow(0);
            return;
        }
        pickItem(item);
    });
    connect(m_list, &QListWidget::itemClicked, this, &CodePickerDialog::pickItem);
    connect(m_list, &QListWidget::itemActivated, this, &CodePickerDialog::pickItem);
    connect(m_close, &QToolButton::clicked, this, &CodePickerDialog::closeRequested);

    applyStyle();
    retranslate();
    // Called by hand the first time, as no textChanged has come from the still untouched search
    // field.
    rebuild();
    m_search->setFocus();
}

QSize CodePickerDialog::sizeHint() const { return {380, 540}; }

QList<CountryCode> CodePickerDialog::visibleCountries() const
{
    QList<CountryCode> out;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        if (item->data(kSeparatorRole).toBool())
            continue;
        const int index = item->data(kCountryRole).toInt();
        const bool favourite = item->data(kFavouriteRole).toBool();
        // The stored index is only meaningful together with the favourite flag. Both lists stay as
        // the constructor received them, so the indexes remain valid between rebuilds.
        out.append(favourite ? m_favorites.at(index) : m_elements.at(index));
    }
    return out;
}

void CodePickerDialog::pickRow(int row)
{
    int seen = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        if (item->data(kSeparatorRole).toBool())
            continue;
        // `row` counts countries, not list rows. With two favourites the separator is list row 2,
        // so pickRow(2) skips it and picks list row 3, the first of the full list. A negative or
        // too large row picks nothing.
        if (seen++ == row) {
            pickItem(item);
            return;
        }
    }
}

void CodePickerDialog::pickItem(QListWidgetItem *item)
{
    if (!item || item->data(kSeparatorRole).toBool())
        return;
    const int index = item->data(kCountryRole).toInt();
    const bool favourite = item->data(kFavouriteRole).toBool();
    const QList<CountryCode> &source = favourite ? m_favorites : m_elements;
    if (index < 0 || index >= source.size())
        return;
    // A copy, so the slots get a value that does not depend on the lists. The country is reported
    // before the request to close, so the listener has it while the dialog is still there.
    const CountryCode country = source.at(index);
    Q_EMIT countryPicked(country);
    Q_EMIT closeRequested();
}

void CodePickerDialog::rebuild()
{
    // This deletes the items, so a QListWidgetItem pointer must not be kept across a rebuild.
    m_list->clear();
    const QString query = m_search->text();
    auto addRow = [this](const CountryCode &country, int index, bool favourite) {
        // Passing the list to the constructor appends the item, so rows appear in the order of the
        // calls.
        auto *item = new QListWidgetItem(country.name, m_list);
        item->setData(Qt::UserRole, country.dialCode);
        item->setData(kCountryRole, index);
        item->setData(kFavouriteRole, favourite);
        item->setData(Qt::AccessibleTextRole, country.name + QLatin1Char(' ') + country.dialCode);
    };
    // The favourites lead the full list; a search looks through the full list only.
    if (query.trimmed().isEmpty() && !m_favorites.isEmpty()) {
        for (int i = 0; i < m_favorites.size(); ++i)
            addRow(m_favorites.at(i), i, true);
        // Without item flags the separator can be neither selected nor activated. It is added only
        // after at least one favourite, so row 0 is a country whenever the list has rows. Two
        // favourites and five countries give eight rows, of which visibleCountries returns seven.
        auto *separator = new QListWidgetItem(m_list);
        separator->setData(kSeparatorRole, true);
        separator->setFlags(Qt::NoItemFlags);
    }
    for (int i = 0; i < m_elements.size(); ++i)
        if (m_elements.at(i).matchesSearch(query))
            addRow(m_elements.at(i), i, false);
    const bool empty = m_list->count() == 0;
    // The list and the message share the same stretch in the column, and exactly one of them is
    // shown, so the message takes over the list's space.
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    if (!empty)
        m_list->setCurrentRow(0);
}

void CodePickerDialog::retranslate()
{
    // Only the dialog's own texts are renewed here; the country names in the rows stay as the
    // elements gave them.
    m_search->setPlaceholderText(getTranslated("search_country"));
    m_search->setAccessibleName(getTranslated("search_country"));
    m_close->setToolTip(getTranslated("close"));
    m_close->setAccessibleName(getTranslated("close"));
    m_empty->setText(getTranslated("no_country_found"));
}

void CodePickerDialog::applyStyle()
{
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::hintColor(this), 22));
    // The list and its viewport are made see-through so that the card painted by paintEvent shows
    // behind the rows.
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    m_list->setPalette(pal);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    QPalette emptyPal = m_empty->palette();
    emptyPal.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_empty->setPalette(emptyPal);
    update();
}

void CodePickerDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    // A background given by the caller wins over the theme and stays the same when the palette
    // changes.
    p.fillPath(shape, m_background.value_or(WidgetStyle::cardColor(this)));
}

void CodePickerDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

bool CodePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Arrow keys in the search field walk the list, so the keyboard alone can pick.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            int row = m_list->currentRow();
            // The loop steps at least once and then on past the separator: with it at row 2, Down
            // from row 1 lands on 3 and Up from 3 lands on 1. The range is tested first because
            // item() returns null outside it.
            do {
                row += key->key() == Qt::Key_Down ? 1 : -1;
            } while (row >= 0 && row < m_list->count() && m_list->item(row)->data(kSeparatorRole).toBool());
            if (row >= 0 && row < m_list->count())
                m_list->setCurrentRow(row);
            // The key is consumed even at either end of the list, where the current row stays put,
            // so the search field does not act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_code_picker_dialog.cpp"
