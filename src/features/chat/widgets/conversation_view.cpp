/*
 * Shows one conversation as a list of rows and keeps it steady while messages come and go. The
 * controller's dates and groups become rows in rowsOf(), on a worker thread when there are many;
 * takeRows() compares them with those shown and applies the difference to the model. The delegate
 * m_bubbles measures and paints rows and keeps heights per row, so code here must drop or shift
 * those heights whenever rows, strips or the width change. Scrolling is remembered as a distance
 * from the bottom. Taps are hit-tested against a row's layout and then acted on.
 */
#include "features/chat/widgets/conversation_view.h"

#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/widgets/chatting_multi_image_slider.h"
#include "helper/emoji_runs.h"
#include "helper/fire_and_forget.h"
#include "helper/work_aside.h"
#include "localization/language_constrants.h"

#include <QAction>
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>

using ChatRecords::Attachment;
using ChatRecords::Message;

namespace {

// Gives a seller's first shop's picture or the delivery man's own. Each missing link on the way
// yields an empty string, never a failure.
QString pictureOf(const Message &message, int partnerType)
{
    if (partnerType != 0) {
        const ChatRecords::Shops *shop = message.sellerInfo ? message.sellerInfo->firstShop() : nullptr;
        return shop && shop->imageFullUrl ? shop->imageFullUrl->pathOrEmpty() : QString();
    }
    return message.deliveryMan && message.deliveryMan->imageFullUrl ? message.deliveryMan->imageFullUrl->pathOrEmpty()
                                                                      : QString();
}

} // namespace

QVariant ConversationModel::data(const QModelIndex &index, int role) const
{
    const ConversationRow *r = row(index.row());
    if (!r || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return r->kind == ConversationRow::Kind::heading ? r->heading : r->text();
}

void ConversationModel::setRows(std::vector<ConversationRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ConversationModel::removeRowsAt(int first, int count)
{
    // Qt wants the last row inclusive: two rows from 3 are announced as 3 to 4. A count of 0 would
    // announce a reversed range, so callers pass at least 1.
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    endRemoveRows();
}

void ConversationModel::insertRowsAt(int first, std::vector<ConversationRow>::iterator begin,
                                     std::vector<ConversationRow>::iterator end)
{
    beginInsertRows(QModelIndex(), first, first + int(end - begin) - 1);
    // The rows are moved out of the caller's list, which must not read that range afterwards.
    m_rows.insert(m_rows.begin() + first, std::make_move_iterator(begin), std::make_move_iterator(end));
    endInsertRows();
}

// Swaps without a signal, so the previous row comes back in `now` and is freed along with the
// caller's list. If the new row looks different, the caller must follow with rowChanged().
void ConversationModel::replaceRowQuietly(int row, ConversationRow &now) { std::swap(m_rows[size_t(row)], now); }

void ConversationModel::rowChanged(int row) { Q_EMIT dataChanged(index(row), index(row)); }

std::vector<ConversationRow> ConversationModel::rowsOf(const ChatController &chats, int partnerType, TimeCache *cache)
{
    return rowsOf(chats.messageDates, chats.messageGroups, partnerType, cache);
}

std::vector<ConversationRow> ConversationModel::rowsOf(const QStringList &dates,
                                                       const QList<QList<Message>> &groups, int partnerType,
                                                       TimeCache *cache)
{
    const auto timeOf = [cache](const std::optional<QString> &createdAt) {
        if (!cache || !createdAt)
            return ChatController::messageTime(createdAt);
        // Equal creation strings share one parsed time, so a rebuild parses only the strings it
        // has not met before.
        const auto found = cache->constFind(*createdAt);
        if (found != cache->cend())
            return *found;
        const ChatController::MessageTime time = ChatController::messageTime(createdAt);
        cache->insert(*createdAt, time);
        return time;
    };
    qsizetype messages = 0;
    for (const QList<Message> &group : groups)
        messages += group.size();
    std::vector<ConversationRow> rows;
    // Room for the rows of the next few sends: a view that keeps this list takes a new
    // message in without moving the thousands of rows before it to a larger list.
    rows.reserve(size_t(messages + dates.size()) + kRowHeadroom);
    // Dates and groups are paired by position; if one list is longer, its surplus is left out.
    for (qsizetype day = 0; day < dates.size() && day < groups.size(); ++day) {
        ConversationRow heading;
        heading.kind = ConversationRow::Kind::heading;
        heading.heading = dates[day];
        rows.push_back(std::move(heading));
        const QList<Message> &group = groups[day];
        // Each message's time is read once, not at each of its comparisons.
        std::vector<ChatController::MessageTime> times;
        times.reserve(size_t(group.size()));
        for (const Message &message : group)
            times.push_back(timeOf(message.createdAt));
        for (qsizetype i = 0; i < group.size(); ++i) {
            const Message &message = group[i];
            // The neighbours are taken within the day's group only, so the first message of a day
            // has nothing before it and the last nothing after, whatever the adjoining days hold.
            const Message *after = i + 1 < group.size() ? &group[i + 1] : nullptr;
            const Message *before = i > 0 ? &group[i - 1] : nullptr;
            const ChatController::MessageTime &time = times[size_t(i)];
            ConversationRow row;
            row.message = message;
            row.own = message.sentByCustomer == true;
            // The time passed for a missing neighbour is a default one, because times[i + 1] would
            // lie past the end for the last message.
            row.showAvatar = !row.own
                             && ChatController::differsFromPrevious(message, time, after,
                                                                    after ? times[size_t(i + 1)]
                                                                          : ChatController::MessageTime());
            row.sameBefore = ChatController::isSameUserWithNextMessage(message, before);
            row.sameAfter = ChatController::isSameUserWithPreviousMessage(after, message);
            // getChatTime(before's time, this one's) is empty.
            row.closeBefore = !before || ChatController::isChatTimeEmpty(times[size_t(i - 1)], time);
            if (!row.own)
                row.partnerPicture = pictureOf(message, partnerType);
            // Attachments are split by type but keep their order within each list, so a hit's file
            // index can be used directly on row.files. Another type lands in neither list.
            for (const Attachment &attachment : message.attachment.value_or(std::vector<Attachment>())) {
                if (attachment.type == QLatin1String("image"))
                    row.images.push_back(attachment);
                else if (attachment.type == QLatin1String("file"))
                    row.files.push_back(attachment);
            }
            rows.push_back(std::move(row));
        }
    }
    // Times of messages no longer held are not kept for ever.
    if (cache && cache->size() > 2 * messages + 64)
        cache->clear();
    return rows;
}

// Any partner type but 0 is stored as 1, the seller side.
ConversationView::ConversationView(ChatController *chats, int partnerType, QWidget *parent)
    : QListView(parent), m_chats(chats), m_partnerType(partnerType == 0 ? 0 : 1)
{
    setObjectName(QStringLiteral("conversationView"));
    m_model = new ConversationModel(this);
    setModel(m_model);
    // The delegate gets functions, not data, so it reads the rows, strip heights and times as they
    // are at the moment it asks.
    m_bubbles = new MessageBubbleWidget(
        this, [this](int row) { return m_model->row(row); },
        [this](const ConversationRow &row) { return stripHeightOf(row); },
        [this](const ConversationRow &row) {
            return m_chats ? m_chats->getOnPressChatTime(row.message).value_or(QString()) : QString();
        });
    setItemDelegate(m_bubbles);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    // Without tracking, moves with no button held would not arrive, and mouseMoveEvent() could not
    // change the cursor.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Remembers how far the view is from the end, but ignores changes made while
        // updateGeometries() runs, as these are corrections and not scrolling.
        if (!m_restoring)
            m_distance = verticalScrollBar()->maximum() - value;
    });
    // The selection is taken over before the first rebuild, so followSelection() finds nothing
    // changed and an already open strip stands at full height without an animation.
    if (m_chats)
        m_selected = m_chats->isMessageSelected ? m_chats->selectedMessageId : QString();
    rebuild();
}

namespace {

// What a reload did to the rows, in their order: rows that stayed (shown the same or
// changed), rows that went and rows that came. A row is the same message (its id) or
// the same day's heading; anything else is a row that went and one that came.
struct RowEdit
{
    enum class Kind { kept, removed, inserted };
    Kind kind;
    int count;      // consecutive rows of that kind
    int from;       // in the new rows, for kept and inserted
};

// Null when the rows moved around (not a window of the conversation that slid):
// then they are all taken anew.
std::optional<std::vector<RowEdit>> editsBetween(const std::vector<ConversationRow> &old,
                                                 const std::vector<ConversationRow> &rows)
{
    // Walks both lists together, using each row's position in the other list. From heading, 1, 2,
    // 3 to heading, 2, 3, 4 it gives: kept 1, removed 1, kept 2 from position 1, inserted 1 from
    // position 3.
    QHash<qint64, int> oldIds, newIds;
    QHash<QString, int> oldDays, newDays;
    oldIds.reserve(qsizetype(old.size()));
    newIds.reserve(qsizetype(rows.size()));
    const auto index = [](const std::vector<ConversationRow> &list, QHash<qint64, int> &ids, QHash<QString, int> &days) {
        // Rows without an id enter no table, so they always count as gone and come anew. Of two
        // rows with the same key the later position is the one remembered.
        for (size_t i = 0; i < list.size(); ++i) {
            const ConversationRow &row = list[i];
            if (row.kind == ConversationRow::Kind::heading)
                days.insert(row.heading, int(i));
            else if (row.message.id)
                ids.insert(*row.message.id, int(i));
        }
    };
    index(old, oldIds, oldDays);
    index(rows, newIds, newDays);
    // The position of a row's counterpart on the other side, or -1.
    const auto counterpart = [](const ConversationRow &row, const QHash<qint64, int> &ids,
                                const QHash<QString, int> &days) {
        if (row.kind == ConversationRow::Kind::heading)
            return days.value(row.heading, -1);
        return row.message.id ? ids.value(*row.message.id, -1) : -1;
    };
    std::vector<RowEdit> edits;
    const auto add = [&edits](RowEdit::Kind kind, int from) {
        // Lengthens the last run if this row continues it. Removed rows need no position, as they
        // no longer exist in the new list.
        if (!edits.empty() && edits.back().kind == kind
            && (kind == RowEdit::Kind::removed || edits.back().from + edits.back().count == from)) {
            ++edits.back().count;
            return;
        }
        edits.push_back(RowEdit{kind, 1, from});
    };
    size_t i = 0;
    size_t j = 0;
    while (i < old.size() || j < rows.size()) {
        const int there = i < old.size() ? counterpart(old[i], newIds, newDays) : -1;
        if (i < old.size() && j < rows.size() && there == int(j)) {
            add(RowEdit::Kind::kept, int(j));
            ++i;
            ++j;
        } else if (i < old.size() && there < 0) {
            add(RowEdit::Kind::removed, -1);
            ++i;
        } else if (j < rows.size() && counterpart(rows[j], oldIds, oldDays) < 0) {
            add(RowEdit::Kind::inserted, int(j));
            ++j;
        } else {
            // Both rows exist on the other side but not at this point, as when 1, 2 becomes 2, 1.
            // Single runs cannot express that.
            return std::nullopt;
        }
    }
    return edits;
}

} // namespace

void ConversationView::rebuild()
{
    if (!m_chats)
        return;
    // Comes before the revision check, so a changed selection moves its strip even when the
    // messages are the same.
    followSelection();
    const quint64 revision = m_chats->conversationRevision();
    if (m_revision == revision)
        return;
    // Noted before the rows are ready, so repeated calls for the same revision do not start a
    // second build.
    m_revision = revision;
    // Thousands of rows take longer than a frame to make; the ones shown stay meanwhile.
    if (!m_model->rows().empty() && m_chats->allMessages.size() >= kRowsAside) {
        // Names the one build whose result is still wanted; starting another overwrites it and
        // makes the earlier one stale.
        m_building = revision;
        fireAndForget(rebuildAside(revision), "Conversation rows");
        return;
    }
    // These rows are made at once, so a build still running on the side must not replace them
    // later.
    m_building.reset();
    takeRows(ConversationModel::rowsOf(*m_chats, m_partnerType, &m_times));
}

namespace {

// Rows made on the worker thread together with the time cache they filled, which the view takes
// over with them.
struct MadeRows
{
    std::vector<ConversationRow> rows;
    ConversationModel::TimeCache times;
};

// Handed over by pointer: the future keeps its result and gives out copies of it, and a
// copy of thousands of rows on the UI thread cost the frame that takes them.
std::shared_ptr<MadeRows> makeRows(const QStringList &dates, const QList<QList<Message>> &groups, int partnerType,
                                   ConversationModel::TimeCache times)
{
    // Runs off the UI thread and therefore touches nothing but its arguments; the time cache is
    // its own copy, not the view's.
    auto made = std::make_shared<MadeRows>();
    made->rows = ConversationModel::rowsOf(dates, groups, partnerType, &times);
    made->times = std::move(times);
    return made;
}

} // namespace

QCoro::Task<> ConversationView::rebuildAside(quint64 revision)
{
    // The view may be destroyed during the wait, so no member may be read after it until this
    // pointer has been checked.
    QPointer<ConversationView> self(this);
    // Copies of Qt's shared lists: the controller may change its own meanwhile.
    std::shared_ptr<MadeRows> made = co_await QtConcurrent::run(makeRows, m_chats->messageDates,
                                                                m_chats->messageGroups, m_partnerType, m_times);
    // A later change (or a view gone) supersedes these rows.
    if (!self || m_building != revision) {
        // If revision 8 arrives while 7 is being built, m_building holds 8 and the rows of 7 end
        // here. They are released aside because there can be thousands.
        WorkAside::release(std::move(*made));
        co_return;
    }
    m_building.reset();
    m_times = std::move(made->times);
    takeRows(std::move(made->rows));
}

void ConversationView::warmEmojiOf(const std::vector<ConversationRow> &rows)
{
    for (const ConversationRow &row : rows)
        warmEmojiOf(row);
}

// Queues each distinct emoji once in the view's lifetime. A single timer chain works the queue
// off; while one is running, new entries simply join it.
void ConversationView::warmEmojiOf(const ConversationRow &row)
{
    if (row.kind == ConversationRow::Kind::heading)
        return;
    const QString text = row.text();
    for (const auto &[start, length] : EmojiRuns::of(text)) {
        const QString emoji = text.mid(start, length);
        if (!m_emojiSeen.contains(emoji)) {
            m_emojiSeen.insert(emoji);
            m_emojiToWarm << emoji;
        }
    }
    if (!m_emojiToWarm.isEmpty() && !m_warmingEmoji) {
        m_warmingEmoji = true;
        QTimer::singleShot(0, this, &ConversationView::warmSomeEmoji);
    }
}

// Draws waiting emoji into a throwaway image so that the font work is done before they are painted
// in a bubble. Two at a time, then back to the event loop, which keeps each turn short.
void ConversationView::warmSomeEmoji()
{
    const int size = MessageBubbleWidget::kTextSize;
    const qreal ratio = devicePixelRatioF();
    // Uses the screen's pixel ratio, because a glyph drawn at another scale would have to be
    // prepared again for the real painting.
    QImage scratch(QSize(size * 3, size * 2) * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setFont(EmojiRuns::font(size));
        for (int i = 0; i < 2 && !m_emojiToWarm.isEmpty(); ++i)
            painter.drawText(QPointF(0, size * 1.5), m_emojiToWarm.takeFirst());
    }
    // The flag falls only with an empty queue; from then on warmEmojiOf() has to start a new chain
    // itself.
    if (m_emojiToWarm.isEmpty())
        m_warmingEmoji = false;
    else
        QTimer::singleShot(0, this, &ConversationView::warmSomeEmoji);
}

void ConversationView::takeRows(std::vector<ConversationRow> rows)
{
    // A reference into the model, which the steps below alter, so it serves only for the
    // comparison made up front.
    const std::vector<ConversationRow> &old = m_model->rows();
    std::optional<std::vector<RowEdit>> edits = old.empty() ? std::nullopt : editsBetween(old, rows);
    // Rows kept are most of them (a reload, a page of older messages): a few edits. A
    // list that changed throughout is laid out anew. The emoji of rows shown before
    // were warmed when they came: only new and changed rows are read for theirs.
    if (!edits || edits->size() > 64) {
        warmEmojiOf(rows);
        // Heights are forgotten before the model resets, since the reset makes the view measure
        // rows again.
        m_bubbles->forgetHeights();
        m_model->setRows(std::move(rows));
        return;
    }
    // Position in the model as changed so far. For heading, 1, 2, 3 becoming heading, 2, 3, 4: the
    // heading moves it to 1, the removal of row 1 leaves it there, the two kept rows take it to 3,
    // and message 4 goes in at 3.
    int at = 0;
    bool changed = false;
    for (const RowEdit &edit : *edits) {
        switch (edit.kind) {
        case RowEdit::Kind::removed:
            // The kept heights shift first, so they already fit the new numbering when the model's
            // signals reach the view.
            m_bubbles->rowsRemoved(at, edit.count);
            m_model->removeRowsAt(at, edit.count);
            break;
        case RowEdit::Kind::inserted:
            // The emoji must be read before insertRowsAt() moves these rows away.
            for (int k = 0; k < edit.count; ++k)
                warmEmojiOf(rows[size_t(edit.from + k)]);
            m_bubbles->rowsInserted(at, edit.count);
            m_model->insertRowsAt(at, rows.begin() + edit.from, rows.begin() + edit.from + edit.count);
            at += edit.count;
            break;
        case RowEdit::Kind::kept:
            for (int k = 0; k < edit.count; ++k, ++at) {
                ConversationRow &now = rows[size_t(edit.from + k)];
                // Compared before the swap below, after which `now` holds the old row.
                const bool same = m_model->rows()[size_t(at)].drawsAs(now);
                if (!same)
                    warmEmojiOf(now);
                // A row that looks the same is replaced too, so that a later tap works with the
                // reloaded message.
                m_model->replaceRowQuietly(at, now);
                if (same)
                    continue;
                // Shown otherwise (its text, its neighbours' joins, its time): laid out anew.
                m_bubbles->forgetHeight(at);
                m_model->rowChanged(at);
                changed = true;
            }
            break;
        }
    }
    // The rows replaced (thousands of messages) are freed beside the event loop.
    WorkAside::release(std::move(rows));
    // Rows that changed in place may have changed their height.
    if (changed)
        scheduleDelayedItemsLayout();
}

// Searches from the top and gives -1 if no message has this id. Headings are passed over.
int ConversationView::rowOfMessage(qint64 id) const
{
    const std::vector<ConversationRow> &rows = m_model->rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == ConversationRow::Kind::message && rows[i].message.id == id)
            return int(i);
    return -1;
}

BubbleLayout ConversationView::layoutOfRow(int row) const
{
    const ConversationRow *r = m_model->row(row);
    return r ? m_bubbles->layoutOf(*r, viewport()->width()) : BubbleLayout();
}

QRect ConversationView::rowRect(int row) const { return visualRect(m_model->index(row)); }

void ConversationView::scrollToBottomEnd()
{
    // Set first, because the layout that follows restores the scroll position from this distance.
    m_distance = 0;
    // Lays the rows out now and not at the next event, so that the maximum read below already
    // counts the newest rows.
    doItemsLayout();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ConversationView::updateGeometries()
{
    // New ranges can make the scroll bar change its value by itself; the flag keeps that from
    // overwriting the distance about to be restored.
    m_restoring = true;
    QListView::updateGeometries();
    QScrollBar *bar = verticalScrollBar();
    // With a maximum of 1000 and a value of 700 the distance is 300. If older messages raise the
    // maximum to 1500, the value becomes 1200 and the same messages stay in view. A list shorter
    // than the distance starts at 0.
    bar->setValue(std::max(0, bar->maximum() - m_distance));
    m_restoring = false;
}

void ConversationView::relayoutRows() { scheduleDelayedItemsLayout(); }

qreal ConversationView::stripHeightOf(const ConversationRow &row) const
{
    if (row.kind != ConversationRow::Kind::message)
        return 0;
    // A strip with an entry has its own height, moving or open. Without one, the selection alone
    // decides between full height and none.
    const auto found = m_strips.constFind(row.message.idText());
    if (found != m_strips.cend())
        return found->height;
    return !m_selected.isEmpty() && row.message.idText() == m_selected ? MessageBubbleWidget::kStripHeight : 0;
}

bool ConversationView::isStripMoving() const
{
    for (const Strip &strip : m_strips)
        if (strip.animation && strip.animation->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

void ConversationView::followSelection()
{
    // With no message selected, the controller's id is ignored and counts as empty.
    const QString selected = m_chats && m_chats->isMessageSelected ? m_chats->selectedMessageId : QString();
    if (selected == m_selected)
        return;
    const QString previous = m_selected;
    // Updated before the strips move, since stripHeightOf() reads it for rows that have no entry.
    m_selected = selected;
    if (!previous.isEmpty())
        moveStrip(previous, 0);
    if (!selected.isEmpty())
        moveStrip(selected, MessageBubbleWidget::kStripHeight);
}

// Opens or closes the strip of one message, to the height `to`. Each step stores the height, drops
// the row's kept height and asks for a new layout, so the rows below follow.
void ConversationView::moveStrip(const QString &id, qreal to)
{
    Strip &strip = m_strips[id];
    // A strip caught halfway turns back from where it is. One without an entry starts from nothing
    // when opening and from full height when closing.
    const qreal from = strip.animation ? strip.height : (to > 0 ? 0 : MessageBubbleWidget::kStripHeight);
    strip.height = from;
    auto animation = std::make_shared<QVariantAnimation>();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(int(m_stripDuration.count()));
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    bool ok = false;
    const qint64 messageId = id.toLongLong(&ok);
    // The message's row is looked up at each step: a reload may move it meanwhile.
    const auto rowNow = [this, ok, messageId] { return ok ? rowOfMessage(messageId) : -1; };
    connect(animation.get(), &QVariantAnimation::valueChanged, this, [this, id, rowNow](const QVariant &value) {
        // The entry is looked up afresh because it may have been removed since the animation
        // began.
        auto found = m_strips.find(id);
        if (found == m_strips.end())
            return;
        found->height = value.toReal();
        m_bubbles->forgetHeight(rowNow());
        relayoutRows();
    });
    connect(animation.get(), &QVariantAnimation::finished, this, [this, id, to] {
        // Closed strips are forgotten; an open one stays as the selection says.
        if (to <= 0)
            m_strips.remove(id);
    });
    // The strip holds the only lasting reference, so the animation replaced here is destroyed and
    // cannot go on writing heights against the new one.
    strip.animation = animation;
    // With no duration the end state is set directly. `strip` points into m_strips, so it must not
    // be used once the entry has been removed.
    if (m_stripDuration.count() <= 0) {
        strip.height = to;
        m_bubbles->forgetHeight(rowNow());
        if (to <= 0)
            m_strips.remove(id);
        relayoutRows();
        return;
    }
    animation->start();
}

// Finds the row under a viewport point and the part of it that was hit. `row` is -1 if there is
// none.
BubbleLayout::Hit ConversationView::hitAt(const QPoint &point, int *row) const
{
    const QModelIndex index = indexAt(point);
    *row = index.isValid() ? index.row() : -1;
    if (!index.isValid())
        return {};
    const QRect rect = visualRect(index);
    // Layouts count from the row's own corner: a point at (50, 130) in a row whose corner is (0,
    // 100) is tested as (50, 30).
    return layoutOfRow(index.row()).hitAt(point - rect.topLeft());
}

void ConversationView::activate(int row, const BubbleLayout::Hit &hit)
{
    const ConversationRow *r = m_model->row(row);
    if (!r || r->kind != ConversationRow::Kind::message)
        return;
    switch (hit.part) {
    case BubbleLayout::Part::none: return;
    case BubbleLayout::Part::bubble:
        if (m_chats)
            m_chats->toggleOnClickMessage(r->message.idText());
        return;
    case BubbleLayout::Part::image:
        // A lone picture opens by itself; several open together in the slider, whichever was
        // tapped.
        if (r->images.size() == 1)
            ImageDialog::open(r->images.front().path.value_or(QString()), this);
        else
            ChattingMultiImageSlider::open(r->images, this);
        return;
    case BubbleLayout::Part::more: ChattingMultiImageSlider::open(r->images, this); return;
    case BubbleLayout::Part::file: {
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        if (hit.index < 0 || size_t(hit.index) >= r->files.size())
            return;
        const Attachment &file = r->files[size_t(hit.index)];
        fireAndForget(download(file.path.value_or(QString()), file.key.value_or(QString())), "Download a chat file");
        return;
    }
    }
}

// Takes its strings by value, because the row they come from may be replaced while the download
// runs.
QCoro::Task<> ConversationView::download(QString url, QString name)
{
    // The controller is held apart from the view, and no member is read after the wait, so the
    // view may be gone by then.
    QPointer<ChatController> chats = m_chats;
    if (!chats)
        co_return;
    DownloadResult result = co_await chats->downloadFile(std::move(url), QString(), QString(), std::move(name));
    // Whether the page is still there or not, the customer learns that nothing came.
    if (!result.ok())
        showCustomSnackBar(getTranslated("file_download_failed"));
}

// Offers copying for a bubble only and returns null elsewhere. The menu belongs to the view, and
// the caller arranges for its deletion.
QMenu *ConversationView::menuAt(const QPoint &point)
{
    int row = -1;
    const BubbleLayout::Hit hit = hitAt(point, &row);
    const ConversationRow *r = m_model->row(row);
    if (hit.part != BubbleLayout::Part::bubble || !r)
        return nullptr;
    auto *menu = new QMenu(this);
    // The text is copied into the action, since the row pointer may no longer hold when the
    // customer finally chooses.
    const QString text = r->text();
    QAction *copy = menu->addAction(getTranslated("copy"));
    copy->setObjectName(QStringLiteral("copyMessage"));
    connect(copy, &QAction::triggered, menu, [text] { QGuiApplication::clipboard()->setText(text); });
    return menu;
}

void ConversationView::mousePressEvent(QMouseEvent *event)
{
    // Nothing opens on the press; it is only remembered, and the release decides. The list's own
    // press handling is not run.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPoint = event->position().toPoint();
    event->accept();
}

void ConversationView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A tap starts and ends with the left button and hardly moves: with a drag distance of 10, a
    // shift of 4 and 5 still counts, one of 5 and 5 does not.
    const bool tap = m_pressed && event->button() == Qt::LeftButton
                     && (point - m_pressPoint).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
    // Cleared on every release, so a stray one without a new press cannot count as a tap.
    m_pressed = false;
    event->accept();
    if (!tap)
        return;
    int row = -1;
    const BubbleLayout::Hit hit = hitAt(point, &row);
    activate(row, hit);
}

void ConversationView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is two taps: the second closes what the first opened.
    mousePressEvent(event);
}

void ConversationView::mouseMoveEvent(QMouseEvent *event)
{
    int row = -1;
    const BubbleLayout::Hit hit = hitAt(event->position().toPoint(), &row);
    viewport()->setCursor(hit.part == BubbleLayout::Part::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
    event->accept();
}

void ConversationView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = menuAt(event->pos());
    if (!menu)
        return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ConversationView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // A row's height depends on the width only: the composer growing or shrinking
    // under the list keeps them.
    if (event->size().width() != event->oldSize().width())
        m_bubbles->forgetHeights();
}

bool ConversationView::viewportEvent(QEvent *event)
{
    // The rows stand in the viewport: when its width changes without the list's (the
    // scroll bar coming or going), the rows laid out for the old width are laid out again.
    if (event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            m_bubbles->forgetHeights();
            scheduleDelayedItemsLayout();
        }
    }
    return QListView::viewportEvent(event);
}

void ConversationView::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::FontChange) {
        // Direction, palette and font shape what a row's layout holds, so more than the heights is
        // dropped before laying out again.
        m_bubbles->forgetLayouts();
        scheduleDelayedItemsLayout();
    }
}

#include "moc_conversation_view.cpp"
