/*
 * Runs the search field and the drop-down of suggested names under it, and turns a typed or picked
 * name into a search or a product choice. Typing sets m_offering, filters the names already held
 * and asks the controller for new ones; the controller's changed signal runs refreshDropDown
 * again. A pick or a submit clears m_offering first, so that this signal does not open the list
 * again. The drop-down is a child of the window, not of this widget, so placing, hiding and
 * deleting it are done by hand here.
 */
#include "features/search_product/widgets/search_suggestion.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/widgets/suggestion_rows.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 44;
constexpr int kRowGap = 5;
constexpr int kMaxRows = 8;

// One suggestion: a history mark, the name with the typed text stressed, an arrow
// that points up to the field.
class SuggestionDelegate final : public QStyledItemDelegate
{
public:
    // Both pointers are guarded, so the delegate can still paint if the field or the style source
    // has gone: the typed text then counts as empty and the list's own widget gives the colours.
    SuggestionDelegate(QLineEdit *field, QWidget *styleSource, QObject *parent)
        : QStyledItemDelegate(parent), m_field(field), m_style(styleSource)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The gap is part of each row's height, 44 + 5 = 49, and paint takes it off again at the
        // bottom. placeDropDown counts on the same sum.
        return QSize(100, kRowHeight + kRowGap);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The list's and the field's palettes are see-through (style sheets); the search
        // field's frame has the theme's.
        const QWidget *view = m_style ? static_cast<const QWidget *>(m_style) : option.widget;
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect row = option.rect.adjusted(0, 0, 0, -kRowGap);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool current = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        QColor back = WidgetStyle::cardColor(view);
        // A factor under 100 makes lighter() darken, so the highlight is a deeper shade of the
        // primary colour in a dark theme and a paler one in a light theme.
        if (current)
            back = WidgetStyle::primary(view).lighter(WidgetStyle::isDark(view) ? 60 : 185);
        painter->setPen(Qt::NoPen);
        painter->setBrush(back);
        painter->drawRoundedRect(row, 8, 8);

        const QColor text = WidgetStyle::textColor(view);
        QColor dim = text;
        dim.setAlphaF(0.6);
        const qreal dpr = option.widget ? option.widget->devicePixelRatioF() : 1.0;
        constexpr int icon = 20;
        const int iconY = row.center().y() - icon / 2;
        const QRect leading(rtl ? row.right() - 12 - icon : row.left() + 12, iconY, icon, icon);
        const QRect trailing(rtl ? row.left() + 12 : row.right() - 12 - icon, iconY, icon, icon);
        painter->drawPixmap(leading, MaterialIcons::pixmap(QStringLiteral("history"), icon, dim, dpr));
        // "call_made" points up and to the end of a left-to-right line; mirrored, it
        // points up to the field's start, where the name goes.
        QPixmap arrow = MaterialIcons::pixmap(QStringLiteral("call_made"), icon, dim, dpr);
        // The flip runs about the icon's centre, so the arrow is mirrored in place; scaling
        // without the two moves would throw it across the painter's origin.
        painter->save();
        painter->translate(trailing.center());
        painter->scale(-1, 1);
        painter->translate(-trailing.center());
        painter->drawPixmap(trailing, arrow);
        painter->restore();

        const QString name = index.data(Qt::DisplayRole).toString();
        const QString typed = m_field ? m_field->text() : QString();
        // Both sides give up 12 + 20 + 10 = 42 pixels, so the same box serves both directions: a
        // row 300 wide leaves 216 for the name.
        const QRect textBox(row.left() + 12 + icon + 10, row.top(), row.width() - 2 * (12 + icon + 10), row.height());
        SearchSuggestion::paintMatchedName(painter, textBox, name, typed, text, dim, 500, option.direction);
        painter->restore();
    }

private:
    QPointer<QLineEdit> m_field;
    QPointer<QWidget> m_style;
};

} // namespace

SearchSuggestion::SearchSuggestion(QWidget *parent) : SearchSuggestion(false, std::nullopt, parent) {}

SearchSuggestion::SearchSuggestion(bool fromCompare, std::optional<qint64> compareId, QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<SearchProductController>()),
      m_fromCompare(fromCompare), m_compareId(compareId)
{
    setObjectName(QStringLiteral("SearchSuggestion"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("searchBox"));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 6, 0);
    boxRow->setSpacing(4);
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setFrame(false);
    m_clear = new QToolButton(box);
    m_clear->setObjectName(QStringLiteral("searchClear"));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->hide();
    boxRow->addWidget(m_field, 1);
    boxRow->addWidget(m_clear);
    row->addWidget(box, 1);
    m_search = new QToolButton(this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setFixedSize(kHeight - 8, kHeight - 8);
    m_search->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_search);

    // The frame starts hidden and without a parent. The window it belongs in is known only once
    // this widget has been placed, so placeDropDown adopts it then.
    m_popup = new QFrame;
    m_popup->setObjectName(QStringLiteral("searchDropDown"));
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(6, 6, 6, 1);
    m_rows = new SuggestionRows(QStringLiteral("searchSuggestions"), m_popup);
    m_list = m_rows->view();
    m_list->setItemDelegate(new SuggestionDelegate(m_field, this, m_list));
    popupLayout->addWidget(m_list);
    m_popup->hide();

    m_controller->attachSearchField(m_field);
    m_field->installEventFilter(this);
    // textEdited comes only from the user, textChanged from setText and clear as well. So typing
    // alone starts an offer of names, while the clear button and the kept text follow every
    // change.
    connect(m_field, &QLineEdit::textEdited, this, &SearchSuggestion::onEdited);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        m_controller->keepSearchText(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex current = m_list->currentIndex();
        if (isDropDownShown() && current.isValid())
            pickRow(current.row());
        else
            submit(false);
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // clear() does not emit textEdited, so onEdited does not run and the list has to be closed
        // here.
        m_field->clear();
        hideDropDown();
        m_controller->cleanSearchProduct(true);
    });
    connect(m_search, &QToolButton::clicked, this, [this] { submit(true); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { pickRow(index.row()); });
    connect(m_controller, &SearchProductController::changed, this, &SearchSuggestion::refreshDropDown);
    retranslate();
    applyStyle();
}

// The frame is deleted here because it is not a child of this widget. If its window went first and
// took the frame along, the guarded pointer is null and the delete does nothing.
SearchSuggestion::~SearchSuggestion() { delete m_popup.data(); }

// The result holds indexes into the whole name list, not row numbers. For Red shoe, Hat, Shoehorn
// and the text shoe it is 0 and 2, so row 1 stands for position 2. Nothing is offered while there
// is no answer or the text is empty.
QList<int> SearchSuggestion::optionPositions(const QStringList &names, bool answered, const QString &typed)
{
    QList<int> positions;
    if (typed.isEmpty() || !answered)
        return positions;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].contains(typed, Qt::CaseInsensitive))
            positions << i;
    }
    return positions;
}

// Cuts the name at its matches and lays the pieces out as rich text. Red shoe with shoe typed has
// one match at 4 of length 4: the first four characters go in dimmed, shoe in the full colour, and
// the last call, from 8 to 8, adds nothing.
void SearchSuggestion::paintMatchedName(QPainter *painter, const QRect &box, const QString &name,
                                        const QString &typed, const QColor &text, const QColor &dim,
                                        int matchWeight, Qt::LayoutDirection direction)
{
    QString html;
    int at = 0;
    const auto plain = [&](int from, int to) {
        if (to > from)
            html += QStringLiteral("<span style=\"color:%1; font-weight:300\">%2</span>")
                        .arg(dim.name(QColor::HexArgb), name.mid(from, to - from).toHtmlEscaped());
    };
    for (const QPair<int, int> &match : matches(name, typed)) {
        plain(at, match.first);
        // The name goes in last because each arg() call scans the whole string again; put in
        // earlier, a name that holds a percent sign and a digit could be altered. Escaping keeps
        // an angle bracket or ampersand in a name from being read as HTML.
        html += QStringLiteral("<span style=\"color:%1; font-weight:%2\">%3</span>")
                    .arg(text.name())
                    .arg(matchWeight)
                    .arg(name.mid(match.first, match.second).toHtmlEscaped());
        at = match.first + match.second;
    }
    plain(at, int(name.size()));
    QTextDocument document;
    document.setDefaultFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // A name (a product, an author, a publishing house) reads in its own direction.
    QTextOption textOption;
    textOption.setTextDirection(TextDirection::of(name, direction));
    textOption.setAlignment(TextDirection::absolute(Qt::AlignLeading, direction));
    textOption.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(textOption);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(box.width());
    painter->save();
    // The painter's origin moves to the text's top left, so the clip starts at 0, 0. A text 20
    // high in a box of 44 begins 12 down, and a name that is too wide is cut at the box.
    painter->translate(box.left(), box.top() + (box.height() - document.size().height()) / 2);
    painter->setClipRect(QRectF(0, 0, box.width(), document.size().height()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, text);
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QList<QPair<int, int>> SearchSuggestion::matches(const QString &option, const QString &typed)
{
    QList<QPair<int, int>> found;
    if (typed.isEmpty())
        return found;
    qsizetype at = option.indexOf(typed, 0, Qt::CaseInsensitive);
    // The search goes on behind the last match, so matches do not overlap: an in banana is found
    // at 1 and 3, while ana is found only at 1. An empty text has returned above, since it would
    // match at the same place without end.
    while (at >= 0) {
        found << qMakePair(int(at), int(typed.size()));
        at = option.indexOf(typed, at + typed.size(), Qt::CaseInsensitive);
    }
    return found;
}

bool SearchSuggestion::isDropDownShown() const { return m_popup && m_popup->isVisible(); }

QStringList SearchSuggestion::shownOptions() const { return m_rows->names(); }

QList<int> SearchSuggestion::shownPositions() const { return m_rows->positions(); }

void SearchSuggestion::onEdited(const QString &text)
{
    m_offering = true;
    refreshDropDown();
    if (!text.isEmpty())
        fireAndForget(m_controller->getSuggestionProductName(text.trimmed()), "Search suggestions");
}

void SearchSuggestion::refreshDropDown()
{
    const QString typed = m_field->text();
    const QList<int> positions =
        optionPositions(m_controller->suggestionNames, m_controller->suggestionModel.has_value(), typed);
    QStringList names;
    for (int position : positions)
        names << m_controller->suggestionNames.value(position);
    m_rows->show(positions, names);
    if (!m_offering || positions.isEmpty() || !isVisible()) {
        hideDropDown();
        return;
    }
    // Placing comes first: setParent hides the frame when it moves to another window, so show()
    // has to follow it.
    placeDropDown();
    m_popup->show();
    m_popup->raise();
}

void SearchSuggestion::hideDropDown()
{
    if (m_popup)
        m_popup->hide();
    m_rows->clearHighlight();
}

void SearchSuggestion::placeDropDown()
{
    QWidget *top = window();
    if (m_popup->parentWidget() != top) {
        m_popup->setParent(top);
        applyStyle();
    }
    m_popup->setLayoutDirection(layoutDirection());
    const QPoint origin = mapTo(top, QPoint(0, height() + 4));
    const int rows = std::min(kMaxRows, m_rows->count());
    // The rows, the frame's margins (6 above, 1 below) and its border.
    const int height = rows * (kRowHeight + kRowGap) + 6 + 1 + 4;
    // Three rows give 158 pixels and eight or more give 403, but the frame also has to end 8 above
    // the window's lower edge: starting at 100 in a window 300 high, it gets 192 at most.
    m_popup->setGeometry(origin.x(), origin.y(), width(), std::min(height, top->height() - origin.y() - 8));
}

void SearchSuggestion::pickRow(int row)
{
    if (row < 0 || row >= m_rows->count())
        return;
    // The name is copied and the list closed before the controller is called, because its changed
    // signal refills the rows.
    const QString option = m_rows->nameAt(row);
    m_offering = false;
    hideDropDown();
    if (m_fromCompare) {
        const int position = m_rows->positionAt(row);
        // A newer answer may have moved the names since the row was drawn: the row
        // chooses only the product it showed.
        if (m_controller->suggestionNames.value(position) == option)
            m_controller->setSelectedProductId(position, m_compareId);
        m_field->setText(option);
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->closeOverlay(this);
        return;
    }
    fireAndForget(m_controller->searchProduct(1, option), "Search");
    m_field->setText(option);
}

void SearchSuggestion::submit(bool fromButton)
{
    const QString text = m_field->text();
    if (text.trimmed().isEmpty()) {
        showCustomSnackBar(getTranslated("enter_somethings"));
        return;
    }
    if (fromButton)
        m_field->clearFocus();
    m_offering = false;
    hideDropDown();
    m_controller->saveSearchAddress(text);
    fireAndForget(m_controller->searchProduct(1, text), "Search");
}

bool SearchSuggestion::eventFilter(QObject *watched, QEvent *event)
{
    // The rows see the field's events first; one they take returns true here and does not reach
    // the field. The first callback clears m_offering, which keeps the next changed signal from
    // opening the list again.
    if (watched == m_field
        && m_rows->takeFieldEvent(m_field, event, isDropDownShown(), [this] { m_offering = false; },
                                  [this] { hideDropDown(); }))
        return true;
    // The frame's geometry is in window coordinates and limited by the window's height, so it is
    // worked out again when the window is resized.
    if (watched == window() && event->type() == QEvent::Resize && isDropDownShown())
        placeDropDown();
    return QWidget::eventFilter(watched, event);
}

void SearchSuggestion::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    window()->installEventFilter(this);
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        // The focus is taken once, half a second after the first show, and not on later shows. The
        // timer is tied to the field, so it does not fire after the field is gone.
        QTimer::singleShot(500, m_field, [field = QPointer<QLineEdit>(m_field)] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        });
    }
}

void SearchSuggestion::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The frame belongs to the window and would stay on screen when this widget alone is hidden.
    hideDropDown();
}

void SearchSuggestion::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

void SearchSuggestion::retranslate()
{
    m_field->setPlaceholderText(getTranslated("search_product"));
    m_search->setToolTip(getTranslated("search"));
}

void SearchSuggestion::applyStyle()
{
    const QColor primary = WidgetStyle::primary(this);
    const QColor card = WidgetStyle::cardColor(this);
    const QColor text = WidgetStyle::textColor(this);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.4);
    // The box has no member and is found by its object name, which the style sheet's selector uses
    // too, so the name must stay the same in all these places.
    findChild<QFrame *>(QStringLiteral("searchBox"))
        ->setStyleSheet(QStringLiteral("QFrame#searchBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(card.name(), border.name(QColor::HexArgb)));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; font-size: %2px; }")
                               .arg(text.name())
                               .arg(WidgetStyle::fontSizeDefault()));
    const qreal dpr = devicePixelRatioF();
    m_clear->setIcon(MaterialIcons::pixmap(QStringLiteral("clear"), 20, WidgetStyle::hintColor(this), dpr));
    m_search->setIcon(MaterialIcons::pixmap(QStringLiteral("search"), 24, Qt::white, dpr));
    m_search->setIconSize(QSize(24, 24));
    m_search->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 10px; }").arg(primary.name()));
    if (m_popup) {
        m_popup->setStyleSheet(
            QStringLiteral("QFrame#searchDropDown { background: %1; border: 1px solid %2; border-radius: 10px; }")
                .arg(WidgetStyle::homeBackground(this).name(), border.name(QColor::HexArgb)));
        m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    }
}

#include "moc_search_suggestion.cpp"
