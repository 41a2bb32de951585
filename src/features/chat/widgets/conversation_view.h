#pragma once
#include <QSet>
#include <QStringList>
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/widgets/message_bubble_widget.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QVariantAnimation>
#include <chrono>
#include <memory>
#include <vector>

class QMenu;

// The rows of the open conversation: each day's heading, then its messages.
class ConversationModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ConversationModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(std::vector<ConversationRow> rows);
    // Rows that went and rows that came, told to the view.
    void removeRowsAt(int first, int count);
    void insertRowsAt(int first, std::vector<ConversationRow>::iterator begin,
                      std::vector<ConversationRow>::iterator end);
    // A row's new value (`now` takes the old one), told to the view apart (rowChanged)
    // when it shows otherwise.
    void replaceRowQuietly(int row, ConversationRow &now);
    void rowChanged(int row);
    const std::vector<ConversationRow> &rows() const { return m_rows; }
    const ConversationRow *row(int index) const
    {
        return index >= 0 && size_t(index) < m_rows.size() ? &m_rows[size_t(index)] : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;

    // Message times already read, by the time's text.
    using TimeCache = QHash<QString, ChatController::MessageTime>;
    // The rows of the controller's conversation, the partner's pictures those of
    // `partnerType` (0 delivery men, else sellers); times are read through `times` when
    // given.
    static constexpr size_t kRowHeadroom = 64;
    static std::vector<ConversationRow> rowsOf(const ChatController &chats, int partnerType,
                                               TimeCache *times = nullptr);
    // The same of a conversation's days and their messages (any thread: it reads nothing
    // else).
    static std::vector<ConversationRow> rowsOf(const QStringList &dates,
                                               const QList<QList<ChatRecords::Message>> &groups, int partnerType,
                                               TimeCache *times = nullptr);

private:
    std::vector<ConversationRow> m_rows;
};

// The open conversation as one list that opens at its newest message (the bottom) and
// keeps its distance from the bottom through every redraw: a reload after a send, a
// time strip opening, a picture coming in or the window changing its width.
//
// A tap on a bubble opens or closes its time; on a picture it opens that picture (a
// message of one) or all of the message's pictures in the slider; on a file it saves
// it into the Downloads folder. A right click on a bubble offers to copy its text.
class ConversationView final : public QListView
{
    Q_OBJECT
public:
    ConversationView(ChatController *chats, int partnerType, QWidget *parent = nullptr);

    // Takes the controller's conversation in (nothing happens when it did not change).
    // Rows that show the same as before keep their place and their laid-out height:
    // a reload after a send adds the new message without laying out the thousands
    // before it; a message whose text changed is laid out anew.
    //
    // A reload of a long conversation (kRowsAside messages and more) makes its rows
    // beside the event loop and takes them in when they are made (the rows shown
    // until then stay); a later change supersedes one still being made.
    void rebuild();
    static constexpr qsizetype kRowsAside = 1000;
    // Rows of a reload are being made beside the event loop.
    bool isRebuilding() const { return m_building.has_value(); }
    ConversationModel *conversation() const { return m_model; }
    MessageBubbleWidget *bubbles() const { return m_bubbles; }
    int rowOfMessage(qint64 id) const;
    BubbleLayout layoutOfRow(int row) const;
    // Where a row's part stands in the viewport.
    QRect rowRect(int row) const;
    QPoint pointOf(int row, const QRect &part) const { return rowRect(row).topLeft() + part.center(); }
    int distanceFromBottom() const { return m_distance; }
    void scrollToBottomEnd();

    // What a tap does.
    void activate(int row, const BubbleLayout::Hit &hit);
    // The menu of a right click at `point` (a bubble's "copy"); null elsewhere.
    QMenu *menuAt(const QPoint &point);

    // The time strip's height of a message: 0 closed, 25 open, between while it moves.
    qreal stripHeightOf(const ConversationRow &row) const;
    bool isStripMoving() const;
    void setStripDuration(std::chrono::milliseconds duration) { m_stripDuration = duration; }

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Strip
    {
        qreal height = 0;
        std::shared_ptr<QVariantAnimation> animation;
    };

    BubbleLayout::Hit hitAt(const QPoint &point, int *row) const;
    void followSelection();
    void moveStrip(const QString &id, qreal to);
    void relayoutRows();
    void takeRows(std::vector<ConversationRow> rows);
    // A colour emoji's picture is decoded from the font the first time it is drawn at a
    // size (a millisecond or more each): the emoji of the rows are drawn once aside, a
    // couple per turn of the event loop, so that a scroll that brings them in only
    // copies them.
    void warmEmojiOf(const std::vector<ConversationRow> &rows);
    void warmEmojiOf(const ConversationRow &row);
    void warmSomeEmoji();
    QCoro::Task<> rebuildAside(quint64 revision);
    QCoro::Task<> download(QString url, QString name);

    QPointer<ChatController> m_chats;
    int m_partnerType;
    QSet<QString> m_emojiSeen;
    QStringList m_emojiToWarm;
    bool m_warmingEmoji = false;
    ConversationModel *m_model;
    MessageBubbleWidget *m_bubbles;
    std::optional<quint64> m_revision;
    // The revision whose rows are being made beside the event loop.
    std::optional<quint64> m_building;
    ConversationModel::TimeCache m_times;
    QString m_selected;
    QHash<QString, Strip> m_strips;
    std::chrono::milliseconds m_stripDuration{500};
    int m_distance = 0;
    bool m_restoring = false;
    QPoint m_pressPoint;
    bool m_pressed = false;
};
