/*
 * Draws the rows of a conversation as a delegate: headings, and messages with text bubble, avatar,
 * time strip, pictures and files. Both sizeHint() and paint() get their geometry from layoutOf(),
 * so a row's height and its drawing agree, and textOf() supplies the shaped text. Rows, strip
 * heights and time texts come through the callbacks given to the constructor. Heights are cached
 * by row number and texts and pictures by key, so the owner has to report inserted, removed and
 * changed rows.
 */
#include "features/chat/widgets/message_bubble_widget.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/network_image_cache.h"
#include "common/basewidget/widget_style.h"
#include "helper/emoji_runs.h"
#include "helper/text_direction.h"
#include "utill/color_resources.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStringBuilder>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

QFont textFont() { return WidgetStyle::font(MessageBubbleWidget::kTextSize); }

// `rect` flipped into a right-to-left row of `width`.
QRect mirrored(const QRect &rect, int width)
{
    // A part the row does not have stays a null rectangle and is not moved.
    if (rect.isNull())
        return rect;
    // In a row of 400, a box at 10 that is 100 wide moves to 290. Flipping it again brings it
    // back.
    return QRect(width - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

QPainterPath roundedPath(const QRectF &r, BubbleCorners c)
{
    // A bubble of one short line is lower than two corners of 25: they shrink alike.
    const qreal scale = std::min({1.0, r.height() / std::max(1.0, c.topLeft + c.bottomLeft),
                                  r.height() / std::max(1.0, c.topRight + c.bottomRight),
                                  r.width() / std::max(1.0, c.topLeft + c.topRight),
                                  r.width() / std::max(1.0, c.bottomLeft + c.bottomRight)});
    // One factor for the four corners keeps their proportions. At a height of 30 with two corners
    // of 25 it is 30 / 50 = 0.6, so each becomes 15. The max with 1 above avoids a division by
    // zero when the corners are square.
    c.topLeft *= scale;
    c.topRight *= scale;
    c.bottomRight *= scale;
    c.bottomLeft *= scale;
    QPainterPath path;
    // Runs clockwise from the top left. Qt counts angles counter-clockwise from three o'clock,
    // hence the sweep of -90 at each corner.
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.arcTo(QRectF(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight), 90, -90);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.arcTo(QRectF(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight, 2 * c.bottomRight,
                      2 * c.bottomRight),
               0, -90);
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft), 270, -90);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

// Takes a point relative to the row's top left, as the layout is. The avatar, the time strip and
// empty space give a default Hit.
BubbleLayout::Hit BubbleLayout::hitAt(const QPoint &point) const
{
    // Tested before the images because the box lies on top of the picture grid and would otherwise
    // never be hit.
    if (!moreBox.isEmpty() && moreBox.contains(point))
        return {Part::more, -1};
    for (size_t i = 0; i < imageTiles.size(); ++i)
        if (imageTiles[i].contains(point))
            return {Part::image, int(i)};
    for (size_t i = 0; i < fileTiles.size(); ++i)
        if (fileTiles[i].contains(point))
            return {Part::file, int(i)};
    if (!bubble.isEmpty() && bubble.contains(point))
        return {Part::bubble, -1};
    return {};
}

// Tells whether two rows would look the same. A new field that layoutOf() or the painting reads
// has to be compared here too. What the strip and time callbacks return is not compared.
bool ConversationRow::drawsAs(const ConversationRow &other) const
{
    if (kind != other.kind)
        return false;
    if (kind == Kind::heading)
        return heading == other.heading;
    return message.id == other.message.id && message.message == other.message.message
           && message.createdAt == other.message.createdAt && own == other.own && showAvatar == other.showAvatar
           && sameBefore == other.sameBefore && sameAfter == other.sameAfter && closeBefore == other.closeBefore
           && partnerPicture == other.partnerPicture && images == other.images && files == other.files;
}

// The view is the parent and also the source of width, direction and pixel ratio. An empty
// callback is allowed: without rows nothing is drawn, without a strip height the strip stays
// closed, and without a time text none is painted.
MessageBubbleWidget::MessageBubbleWidget(QAbstractItemView *view, RowSource rows, StripHeight strip, TimeText time)
    : QStyledItemDelegate(view), m_view(view), m_rows(std::move(rows)), m_strip(std::move(strip)),
      m_time(std::move(time))
{
}

void MessageBubbleWidget::forgetHeights()
{
    // Shaped texts and pictures stay, so measuring the rows again costs little.
    m_heights.clear();
}

void MessageBubbleWidget::forgetHeight(int row)
{
    // -1 marks a height as unknown, and the next sizeHint() measures it. A row past the end of the
    // list is unknown already.
    if (row >= 0 && size_t(row) < m_heights.size())
        m_heights[size_t(row)] = -1;
}

// Moves the cached heights along with their rows: 40, 60 with one row inserted at 1 becomes 40,
// -1, 60. The list reaches only as far as rows were measured, so an insertion beyond its end has
// nothing to move.
void MessageBubbleWidget::rowsInserted(int first, int count)
{
    if (count <= 0 || first < 0 || size_t(first) > m_heights.size())
        return;
    m_heights.insert(m_heights.begin() + first, size_t(count), -1);
}

void MessageBubbleWidget::rowsRemoved(int first, int count)
{
    if (count <= 0 || first < 0 || size_t(first) >= m_heights.size())
        return;
    // The removed range may run past the measured rows. With five heights cached, removing three
    // rows from row 4 erases only the last one.
    const size_t end = std::min(m_heights.size(), size_t(first) + size_t(count));
    m_heights.erase(m_heights.begin() + first, m_heights.begin() + qsizetype(end));
}

int MessageBubbleWidget::knownHeights() const
{
    return int(std::count_if(m_heights.begin(), m_heights.end(), [](int height) { return height >= 0; }));
}

// Needed when the font, page direction or pixel ratio changes, since texts, placeholders and the
// file icon are cached without these in their keys. What is known about addresses in m_fetchable
// is kept.
void MessageBubbleWidget::forgetLayouts()
{
    m_heights.clear();
    m_texts.clear();
    m_placeholders.clear();
    m_shaped.clear();
    m_fileIcon = QPixmap();
}

BubbleCorners MessageBubbleWidget::cornersOf(const ConversationRow &row, bool leftToRight)
{
    BubbleCorners corners;
    const qreal top = row.sameBefore ? 5 : 25;
    const qreal bottom = row.sameAfter && row.closeBefore ? 5 : 25;
    // The joined corners are on the side of the window the bubble stands on.
    const bool onRight = row.own == leftToRight;
    // True for an own row on a left-to-right page and also for a partner's row on a right-to-left
    // one, where both sides of the comparison are false.
    if (onRight) {
        corners.topRight = top;
        corners.bottomRight = bottom;
    } else {
        corners.topLeft = top;
        corners.bottomLeft = bottom;
    }
    return corners;
}

// Shapes the text once for each message and width and shares the result. The shared pointer lets a
// layout in use outlive a clearing of the cache.
std::shared_ptr<const BubbleText> MessageBubbleWidget::textOf(const ConversationRow &row, int maxWidth) const
{
    // Message 7 at a width of 500 gets the key 7@500. A message without an id is known by its text
    // instead.
    const QString key = (row.message.id ? QString::number(*row.message.id) : row.text()) + QLatin1Char('@')
                        + QString::number(maxWidth);
    const QString source = row.text();
    // The source is compared as well, so a message whose text changed under the same id is shaped
    // again.
    if (const auto found = m_texts.constFind(key); found != m_texts.cend() && (*found)->source == source)
        return *found;
    auto text = std::make_shared<BubbleText>();
    text->source = source;
    const QFont font = textFont();
    const qreal lineHeight = std::round(kTextSize * 1.5);
    const Qt::LayoutDirection page = m_view ? m_view->layoutDirection() : Qt::LeftToRight;
    // QTextLayout handles one paragraph, so each line break in the source starts a new layout,
    // which also gets its own direction.
    const QStringList paragraphs = source.split(QLatin1Char('\n'));
    // One pass at the widest the bubble may be: a left-to-right paragraph's lines start at
    // 0 whatever the bubble's width; a right-to-left one is moved back when drawn.
    qreal natural = 0;
    qreal y = 0;
    std::vector<bool> rightToLeft;
    for (const QString &paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        QTextOption option;
        const Qt::LayoutDirection direction = TextDirection::of(paragraph, page);
        option.setTextDirection(direction);
        // AlignAbsolute keeps left as left and right as right. Without it Qt would swap the two in
        // a right-to-left paragraph.
        option.setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        // A word longer than the line, such as a web address, is broken inside and does not run
        // out of the bubble.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        // Emoji in colour, at the text's size.
        layout->setFormats(EmojiRuns::formats(paragraph, kTextSize));
        // Keeps the shaped glyphs after the layout ends, so painting does not shape the text
        // again.
        layout->setCacheEnabled(true);
        layout->beginLayout();
        int lines = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(maxWidth);
            line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
            natural = std::max(natural, line.naturalTextWidth());
            y += lineHeight;
            ++lines;
        }
        layout->endLayout();
        // A paragraph that produced no line still takes the height of one, so blank lines keep
        // their space.
        if (lines == 0)
            y += lineHeight;
        rightToLeft.push_back(direction == Qt::RightToLeft);
        text->paragraphs.push_back(std::move(layout));
    }
    // The bubble needs only the width of the longest line, rounded up so that the line still fits.
    const qreal width = std::min<qreal>(maxWidth, std::ceil(natural));
    // A right-to-left paragraph was set against the right edge of maxWidth. If the text needs 120
    // of 500, it is drawn 380 further left to end at the bubble's edge. There is one shift for
    // each paragraph, in the same order.
    for (const bool rtl : rightToLeft)
        text->shifts.push_back(rtl ? width - maxWidth : 0);
    text->size = QSizeF(width, y);
    std::shared_ptr<const BubbleText> done = text;
    m_texts.insert(key, done);
    return done;
}

// y runs down the row, and the parts that are present push it on: avatar or bubble, time strip,
// pictures, files. Where it ends is the row's height. Positions are relative to the row's top
// left.
BubbleLayout MessageBubbleWidget::layoutOf(const ConversationRow &row, int width) const
{
    BubbleLayout layout;
    const bool leftToRight = !m_view || m_view->layoutDirection() == Qt::LeftToRight;
    if (row.kind == ConversationRow::Kind::heading) {
        layout.height = kHeadingHeight;
        layout.heading = QRect(kSide, 0, std::max(0, width - 2 * kSide), kHeadingHeight);
        return layout;
    }
    // Laid out left to right with the own side on the right, then mirrored for a
    // right-to-left page.
    const int contentStart = kSide + kAvatar + kAvatarGap;
    const int end = width - kSide;
    int y = 4;
    int rowHeight = 0;
    if (!row.own && row.showAvatar) {
        layout.avatar = QRect(kSide, y, kAvatar, kAvatar);
        // A short bubble beside an avatar leaves the row at least as high as the avatar.
        rowHeight = kAvatar;
    }
    if (row.hasText()) {
        const int maxBubble = std::max(60, std::min(kMaxBubbleWidth, int(width * kMaxBubbleShare)));
        // A partner's bubble has less room, because the avatar's place is taken off first.
        const int limit = row.own ? maxBubble : std::min(maxBubble, end - contentStart);
        // The text gets the bubble's limit without its padding, and at least 20 so that a very
        // narrow view still has a usable line width.
        layout.text = textOf(row, std::max(20, limit - 2 * kPaddingX));
        const int bubbleWidth = int(std::ceil(layout.text->size.width())) + 2 * kPaddingX;
        const int bubbleHeight = int(std::ceil(layout.text->size.height())) + 2 * kPaddingY;
        const int x = row.own ? end - bubbleWidth : contentStart;
        layout.bubble = QRect(x, y, bubbleWidth, bubbleHeight);
        layout.corners = cornersOf(row, true);
        rowHeight = std::max(rowHeight, bubbleHeight);
    }
    y += rowHeight;
    // The callback may return a value in between, which opens the strip part of the way. Anything
    // outside 0 to kStripHeight is cut to that range.
    const qreal strip = m_strip ? std::clamp<qreal>(m_strip(row), 0, kStripHeight) : 0;
    const int stripHeight = int(std::round(strip));
    const int timeWidth = std::max(0, end - contentStart);
    layout.timeStrip = QRect(row.own ? end - timeWidth : contentStart, y, timeWidth, stripHeight);
    // Keeps its full height while timeStrip is only as high as it is open. paintMessage() clips to
    // the strip, so the text is uncovered and not squeezed.
    layout.timeText = QRect(layout.timeStrip.x(), y + 5, timeWidth, kStripHeight - 5);
    y += stripHeight;

    const int images = int(row.images.size());
    if (images > 0) {
        y += 5;
        // Half of the row, but never less than two tiles of 40 and the gap between them.
        const int blockWidth = std::max(2 * 40 + kTileGap, width / 2);
        const int tile = (blockWidth - kTileGap) / 2;
        const int shown = visibleImageCount(images);
        // Rounded up: three pictures take two rows.
        const int gridRows = (shown + 1) / 2;
        const int blockHeight = gridRows * tile + (gridRows - 1) * kTileGap;
        // A partner's block starts at the content's edge. If it would pass the row's end it moves
        // left, but not beyond the side margin.
        const int blockX = row.own ? end - blockWidth : std::min(contentStart, std::max(kSide, end - blockWidth));
        layout.imageBlock = QRect(blockX, y, blockWidth, blockHeight);
        for (int i = 0; i < shown; ++i) {
            const int column = i % 2;
            // The grid fills from the side the bubble stands on.
            const int left = row.own ? blockX + blockWidth - (column + 1) * tile - column * kTileGap
                                     : blockX + column * (tile + kTileGap);
            layout.imageTiles.push_back(QRect(left, y + (i / 2) * (tile + kTileGap), tile, tile));
        }
        if (images >= 5) {
            // No larger than a tile, so the box stays inside the one in the block's bottom right
            // corner.
            const int side = std::min(tile, int(width / 4.2));
            layout.moreBox = QRect(blockX + blockWidth - side, y + blockHeight - side, side, side);
            // Counts all pictures but three: five give +2 and eight give +5.
            layout.moreCount = images - 3;
        }
        y += blockHeight;
    }

    const int files = int(row.files.size());
    if (files > 0) {
        y += 10;
        int areaStart = kSide;
        int areaEnd = end;
        // On a left-to-right page the inset stays free on the side away from the sender, left for
        // own files and right for the partner's. On a right-to-left page the files use the full
        // width.
        if (leftToRight) {
            if (row.own)
                areaStart += kFileInset;
            else
                areaEnd -= kFileInset;
        }
        const int cell = std::max(40, (areaEnd - areaStart - kFileGap) / 2);
        const int gridRows = (files + 1) / 2;
        for (int i = 0; i < files; ++i) {
            const int column = i % 2;
            const int left = row.own ? areaEnd - (column + 1) * cell - column * kFileGap
                                     : areaStart + column * (cell + kFileGap);
            layout.fileTiles.push_back(QRect(left, y + (i / 2) * (kFileHeight + kFileGap), cell, kFileHeight));
        }
        // Gaps count only between rows: three files take two rows and one gap.
        y += gridRows * kFileHeight + (gridRows - 1) * kFileGap;
    }
    y += 5;
    layout.height = y;

    // The rectangles set so far are flipped together here, so a new one added to the layout must
    // be flipped too. The corners are worked out again because the bubble now stands on the other
    // side.
    if (!leftToRight) {
        layout.avatar = mirrored(layout.avatar, width);
        layout.bubble = mirrored(layout.bubble, width);
        layout.corners = cornersOf(row, false);
        layout.timeStrip = mirrored(layout.timeStrip, width);
        layout.timeText = mirrored(layout.timeText, width);
        layout.imageBlock = mirrored(layout.imageBlock, width);
        for (QRect &tile : layout.imageTiles)
            tile = mirrored(tile, width);
        // The "+n" box keeps the grid's bottom right corner.
        if (!layout.moreBox.isEmpty())
            layout.moreBox.moveRight(layout.imageBlock.right());
        for (QRect &tile : layout.fileTiles)
            tile = mirrored(tile, width);
    }
    // Has to follow the mirroring, since it starts from the bubble's final place.
    if (layout.text)
        layout.textOrigin = QPointF(layout.bubble.x() + kPaddingX, layout.bubble.y() + kPaddingY);
    return layout;
}

QSize MessageBubbleWidget::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option);
    const ConversationRow *row = m_rows ? m_rows(index.row()) : nullptr;
    const int width = m_view ? m_view->viewport()->width() : 400;
    // A row the source does not know takes no height.
    if (!row)
        return QSize(width, 0);
    // Cached heights hold for one width only. A resized viewport drops them, and the rows are
    // measured again as the view asks.
    if (width != m_heightWidth) {
        m_heights.clear();
        m_heightWidth = width;
    }
    const size_t at = size_t(index.row());
    // The list grows on demand, and the rows skipped over are marked as unknown.
    if (at >= m_heights.size())
        m_heights.resize(at + 1, -1);
    // Measured once and then kept. When a row's strip opens or closes, forgetHeight() has to be
    // called for it, or the old height stays.
    if (m_heights[at] < 0)
        m_heights[at] = layoutOf(*row, width).height;
    return QSize(width, m_heights[at]);
}

void MessageBubbleWidget::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ConversationRow *row = m_rows ? m_rows(index.row()) : nullptr;
    if (!row)
        return;
    const BubbleLayout layout = layoutOf(*row, option.rect.width());
    painter->save();
    // The layout counts from the row's own top left, so the origin moves there first. The clip
    // that follows is in the same coordinates and keeps the drawing inside the row.
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(0, 0, option.rect.width(), option.rect.height()));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (row->kind == ConversationRow::Kind::heading)
        paintHeading(*painter, *row, layout);
    else
        paintMessage(*painter, *row, layout);
    painter->restore();
}

void MessageBubbleWidget::paintHeading(QPainter &p, const ConversationRow &row, const BubbleLayout &layout) const
{
    QColor color = WidgetStyle::textColor(m_view);
    color.setAlphaF(0.5);
    p.setPen(color);
    p.setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
    // Always left to right ("5 Mar,2024"), on any page.
    p.setLayoutDirection(Qt::LeftToRight);
    p.drawText(layout.heading, Qt::AlignCenter, row.heading);
}

QPixmap MessageBubbleWidget::placeholder(QSize size) const
{
    // Width in the upper 32 bits and height in the lower, so 100 by 60 and 60 by 100 get different
    // keys.
    const quint64 key = (quint64(size.width()) << 32) | quint64(size.height());
    if (const auto found = m_placeholders.constFind(key); found != m_placeholders.cend())
        return *found;
    const qreal ratio = m_view ? m_view->devicePixelRatioF() : 1.0;
    const QPixmap picture = AssetPicture::render(QStringLiteral("assets/images/placeholder_1x1.png"), size,
                                                 std::nullopt, ImageFit::cover, ratio);
    m_placeholders.insert(key, picture);
    return picture;
}

// Returns the picture cropped and cut to a circle or rounded box at the exact size it is drawn, or
// the placeholder in that shape when the picture is null.
QPixmap MessageBubbleWidget::shapedPicture(const QString &url, const QImage &picture, QSize size, qreal radius,
                                           bool circle) const
{
    const qreal ratio = m_view ? m_view->devicePixelRatioF() : 1.0;
    // A dash stands in for the address while there is no picture, so waiting boxes of one shape
    // share a single placeholder. cacheKey() differs for a newly loaded image, so an older cut is
    // not used for it. -1 marks a circle and cannot clash with a radius.
    const QString key = (picture.isNull() ? QStringLiteral("-") : url) % QLatin1Char('|')
                      % QString::number(picture.cacheKey()) % QLatin1Char('|') % QString::number(size.width())
                      % QLatin1Char('x') % QString::number(size.height()) % QLatin1Char('|')
                      % QString::number(circle ? -1.0 : radius) % QLatin1Char('|') % QString::number(ratio);
    if (const QPixmap *shaped = m_shaped.object(key))
        return *shaped;
    // Made in device pixels and then given the ratio, so the painter below works in logical units
    // and the result stays sharp on a dense screen.
    QPixmap shaped(size * ratio);
    shaped.setDevicePixelRatio(ratio);
    shaped.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is copied below.
        QPainter p(&shaped);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(QPointF(0, 0), QSizeF(size));
        QPainterPath clip;
        if (circle)
            clip.addEllipse(box);
        else
            clip.addRoundedRect(box, radius, radius);
        p.setClipPath(clip);
        if (!picture.isNull()) {
            // Cropped to fill the box.
            const QSizeF source = picture.size();
            // The larger factor fills the box in both directions. For a source of 400 by 200 and a
            // box of 100 by 100 it is 0.5, so the middle 200 by 200 is taken, starting at x 100.
            const qreal scale = std::max(box.width() / source.width(), box.height() / source.height());
            const QSizeF shown(box.width() / scale, box.height() / scale);
            const QRectF from((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                              shown.width(), shown.height());
            p.drawImage(box, picture, from);
        } else {
            p.drawPixmap(box.toRect(), placeholder(size));
        }
    }
    // The cost is the size in kilobytes at four bytes a pixel: 200 by 200 counts as 156. The cache
    // owns the new copy and may delete it at once if it is too large, so the local pixmap is
    // returned.
    m_shaped.insert(key, new QPixmap(shaped), std::max(1, int(qint64(shaped.width()) * shaped.height() * 4 / 1024)));
    return shaped;
}

// Draws what the cache holds now, or the placeholder, and starts a load when the picture is
// missing. Once it arrives the viewport repaints, and this method then finds it in the cache.
void MessageBubbleWidget::paintPicture(QPainter &p, const QString &url, const QRectF &box, qreal radius,
                                       bool circle) const
{
    const QSize request(kPictureBox, kPictureBox);
    NetworkImageCache *cache = NetworkImageCache::instance();
    // An address is read once: a scroll paints the same pictures over and over.
    auto known = m_fetchable.constFind(url);
    if (known == m_fetchable.cend())
        known = m_fetchable.insert(url, NetworkImageCache::isFetchable(url));
    const bool fetchable = *known;
    // An address that cannot be fetched leaves the picture null, which draws the placeholder and
    // starts no load.
    const QImage picture = fetchable ? cache->cached(url, request, ImageFit::cover) : QImage();
    const QRect target = box.toRect();
    if (!target.isEmpty()) {
        // Drawn at its own size on whole pixels: without the smooth-transform hint the
        // raster engine copies it straight, rather than resampling it row by row.
        const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawPixmap(target.topLeft(), shapedPicture(url, picture, target.size(), radius, circle));
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    if (picture.isNull() && fetchable && m_view) {
        QPointer<QWidget> viewport = m_view->viewport();
        // The viewport may be gone when the answer comes, hence the guarded pointer. A null image
        // asks for no repaint, as that would only draw the placeholder and request the same
        // address again.
        cache->load(url, request, ImageFit::cover, viewport, [viewport](const QImage &image) {
            if (viewport && !image.isNull())
                viewport->update();
        });
    }
}

// Paints from the finished layout, where a missing part is an empty rectangle, a null text or an
// empty list. The order matters for the +n box, which has to come after the pictures it covers.
void MessageBubbleWidget::paintMessage(QPainter &p, const ConversationRow &row, const BubbleLayout &layout) const
{
    const QWidget *w = m_view;
    if (!layout.avatar.isEmpty()) {
        paintPicture(p, row.partnerPicture, QRectF(layout.avatar), 0, true);
        p.setPen(QPen(WidgetStyle::primary(w), 1));
        p.setBrush(Qt::NoBrush);
        // Pulled in by half the pen's width, so the ring of 1 stays within the avatar's box.
        p.drawEllipse(QRectF(layout.avatar).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (layout.text) {
        p.setPen(Qt::NoPen);
        p.setBrush(row.own ? ColorResources::getImageBg() : ColorResources::chattingSenderColor());
        p.drawPath(roundedPath(QRectF(layout.bubble), layout.corners));
        p.setPen(row.own ? QColor(Qt::white) : WidgetStyle::textColor(w));
        // The shift pulls right-to-left paragraphs back into the bubble; for the others it is 0.
        for (size_t i = 0; i < layout.text->paragraphs.size(); ++i)
            layout.text->paragraphs[i]->draw(&p, layout.textOrigin + QPointF(layout.text->shifts[i], 0));
    }
    if (layout.timeStrip.height() > 0 && m_time) {
        p.save();
        // Intersected with the clip from paint(), so a partly open strip shows only its part of
        // the text and still stays inside the row.
        p.setClipRect(layout.timeStrip, Qt::IntersectClip);
        p.setPen(WidgetStyle::hintColor(w));
        p.setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        const bool onRight = row.own == (m_view->layoutDirection() == Qt::LeftToRight);
        p.drawText(layout.timeText, (onRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop,
                   m_time(row));
        p.restore();
    }
    for (size_t i = 0; i < layout.imageTiles.size(); ++i)
        paintPicture(p, row.images[i].path.value_or(QString()), QRectF(layout.imageTiles[i]), 5, false);
    if (!layout.moreBox.isEmpty()) {
        p.setPen(Qt::NoPen);
        // Black at about 75 percent (191 of 255), so the picture below stays faintly visible.
        p.setBrush(QColor(0, 0, 0, 191));
        p.drawRoundedRect(QRectF(layout.moreBox), 10, 10);
        p.setPen(Qt::white);
        p.setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
        p.drawText(layout.moreBox, Qt::AlignCenter, QStringLiteral("+") + QString::number(layout.moreCount));
    }
    if (!layout.fileTiles.empty()) {
        QColor fill = WidgetStyle::hintColor(w);
        fill.setAlphaF(0.2);
        const qreal ratio = m_view ? m_view->devicePixelRatioF() : 1.0;
        // Rendered when the first file is painted and kept until forgetLayouts().
        if (m_fileIcon.isNull())
            m_fileIcon = AssetPicture::render(QStringLiteral("assets/images/file.png"), QSize(30, 30), std::nullopt,
                                              ImageFit::contain, ratio);
        const QFont nameFont = WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold);
        const QFont sizeFont = WidgetStyle::font(WidgetStyle::fontSizeSmall());
        for (size_t i = 0; i < layout.fileTiles.size(); ++i) {
            const QRect tile = layout.fileTiles[i];
            const ChatRecords::Attachment &file = row.files[i];
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(tile), 10, 10);
            // Always left to right inside: the icon, then the name over the size.
            p.drawPixmap(tile.x() + 10, tile.y() + (tile.height() - 30) / 2, m_fileIcon);
            // The text starts at 48, which is the margin of 10, the icon's 30 and a gap of 8.
            // Another 8 stays free at the end, so a tile of 200 leaves 144 for the text.
            const QRect texts(tile.x() + 48, tile.y() + 8, std::max(0, tile.width() - 56), tile.height() - 16);
            const QFontMetrics nameMetrics(nameFont);
            // Shortened before drawing so that a long file name ends in an ellipsis within its
            // tile. A missing name is drawn as empty text.
            const QString name = nameMetrics.elidedText(file.key.value_or(QString()), Qt::ElideRight, texts.width());
            p.setLayoutDirection(Qt::LeftToRight);
            p.setFont(nameFont);
            p.setPen(WidgetStyle::textColor(w));
            const QRect nameBox(texts.x(), texts.y(), texts.width(), texts.height() / 2);
            TextDirection::draw(p, nameBox, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, name);
            p.setFont(sizeFont);
            p.setPen(WidgetStyle::hintColor(w));
            p.drawText(QRect(texts.x(), texts.y() + texts.height() / 2, texts.width(), texts.height() / 2),
                       Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, file.size.value_or(QString()));
        }
    }
}

#include "moc_message_bubble_widget.cpp"
