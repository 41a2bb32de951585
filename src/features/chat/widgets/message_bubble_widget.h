#pragma once
#include "features/chat/domain/models/message_model.h"

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemView;

// One row of the conversation list: a day's heading, or a message with what its
// neighbours in the day decide about it.
struct ConversationRow
{
    enum class Kind { heading, message };
    Kind kind = Kind::message;
    // The day ("d MMM,yyyy"), for a heading.
    QString heading;
    ChatRecords::Message message;
    bool own = false;
    // The partner's picture stands beside it (else a gap of its width).
    bool showAvatar = false;
    // Joined to the message above (same writer, both with text).
    bool sameBefore = false;
    // Joined to the message below.
    bool sameAfter = false;
    // No time separates it from the message above.
    bool closeBefore = true;
    QString partnerPicture;
    // Only pictures and files are drawn; other kinds of attachment are not.
    std::vector<ChatRecords::Attachment> images;
    std::vector<ChatRecords::Attachment> files;

    QString text() const { return message.message.value_or(QString()); }
    bool hasText() const { return message.message && !message.message->isEmpty(); }
    // Everything the row shows (and what a tap on it does) is the same as `other`'s.
    bool drawsAs(const ConversationRow &other) const;
};

// The corners of a text bubble.
struct BubbleCorners
{
    qreal topLeft = 25;
    qreal topRight = 25;
    qreal bottomRight = 25;
    qreal bottomLeft = 25;
    bool operator==(const BubbleCorners &) const = default;
};

// A message's text, each paragraph laid out in its own direction, 1.5 lines apart.
struct BubbleText
{
    // What was laid out: a message whose text changes is laid out anew.
    QString source;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    // How far each paragraph is moved when drawn: a right-to-left one is laid out at the
    // widest the bubble may be and moved back to end at the bubble's edge.
    std::vector<qreal> shifts;
    QSizeF size;
};

// Where everything of one row stands, in the row's coordinates.
struct BubbleLayout
{
    int height = 0;
    QRect avatar;  // the partner's picture; empty when none is drawn
    QRect bubble;  // the text bubble; empty without text
    BubbleCorners corners;
    QPointF textOrigin;
    std::shared_ptr<const BubbleText> text;
    QRect timeStrip; // at its current height
    QRect timeText;
    QRect imageBlock;
    std::vector<QRect> imageTiles; // the images shown, in their order
    QRect moreBox;                  // "+n" over the grid; empty below 5 images
    int moreCount = 0;
    std::vector<QRect> fileTiles;
    QRect heading;

    // What lies under a point of the row.
    enum class Part { none, bubble, image, more, file };
    struct Hit
    {
        Part part = Part::none;
        int index = -1;
    };
    Hit hitAt(const QPoint &point) const;
};

// Draws every message of the conversation list: the partner's avatar (or its gap), the
// text bubble with its joined corners, the time strip of the selected message, the
// picture grid with its "+n" box and the file tiles. One painter for all rows: a
// conversation of thousands of messages is never thousands of widgets.
//
// Layouts are cached per row and width (the text's lines only per message and width,
// as the time strip's height changes every frame while it opens or closes).
class MessageBubbleWidget final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kSide = 12;
    static constexpr int kAvatar = 30;
    static constexpr int kAvatarGap = 8;
    static constexpr qreal kMaxBubbleShare = 0.78;
    // On a wide window a line of text stays readable.
    static constexpr int kMaxBubbleWidth = 640;
    static constexpr int kPaddingX = 14;
    static constexpr int kPaddingY = 10;
    static constexpr int kTextSize = 14;
    static constexpr int kStripHeight = 25;
    static constexpr int kTileGap = 10;
    static constexpr int kFileHeight = 60;
    static constexpr int kFileGap = 5;
    static constexpr int kFileInset = 30;
    static constexpr int kHeadingHeight = 36;
    static constexpr int kPictureBox = 200;

    // The row drawn at a model index; the time strip's height of a message (it opens
    // and closes over time); the time text of the selected message.
    using RowSource = std::function<const ConversationRow *(int row)>;
    using StripHeight = std::function<qreal(const ConversationRow &row)>;
    using TimeText = std::function<QString(const ConversationRow &row)>;

    MessageBubbleWidget(QAbstractItemView *view, RowSource rows, StripHeight strip, TimeText time);

    // The layout of a row at a width, in the view's direction.
    BubbleLayout layoutOf(const ConversationRow &row, int width) const;
    // Lays a message's text out anew (a width or look change).
    void forgetLayouts();
    // Row heights are kept until the rows change or one row's time strip moves.
    void forgetHeights();
    void forgetHeight(int row);
    // Rows came or went before others, whose heights move with them.
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    // The rows whose height is known (for tests: a redraw keeps the heights of the rows
    // that did not change).
    int knownHeights() const;
    int cachedTexts() const { return int(m_texts.size()); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static BubbleCorners cornersOf(const ConversationRow &row, bool leftToRight);
    static int visibleImageCount(int images) { return images < 5 ? images : 4; }

private:
    std::shared_ptr<const BubbleText> textOf(const ConversationRow &row, int maxWidth) const;
    void paintHeading(QPainter &p, const ConversationRow &row, const BubbleLayout &layout) const;
    void paintMessage(QPainter &p, const ConversationRow &row, const BubbleLayout &layout) const;
    void paintPicture(QPainter &p, const QString &url, const QRectF &box, qreal radius, bool circle) const;
    QPixmap placeholder(QSize size) const;
    // The picture (the placeholder while it has none) cut to the shape of its box, drawn
    // once for each picture, size and shape: a scroll then copies it whole instead of
    // scaling and clipping it again.
    QPixmap shapedPicture(const QString &url, const QImage &picture, QSize size, qreal radius, bool circle) const;

    QAbstractItemView *m_view;
    RowSource m_rows;
    StripHeight m_strip;
    TimeText m_time;
    // By message id (or text) and width.
    mutable QHash<QString, std::shared_ptr<const BubbleText>> m_texts;
    mutable QHash<quint64, QPixmap> m_placeholders;
    // Costs in kilobytes.
    mutable QCache<QString, QPixmap> m_shaped{24 * 1024};
    mutable QHash<QString, bool> m_fetchable;
    mutable QPixmap m_fileIcon;
    mutable std::vector<int> m_heights;
    mutable int m_heightWidth = -1;
};
