/*
 * Shows what the chat controller holds for the next message as two sideways strips, pictures and
 * documents, each with a note on the limits, above the composer. The controller owns the lists;
 * redraw copies their state into the widgets, and a remove button only tells the controller which
 * position to drop. Strips are rebuilt only when their content differs from what was last shown.
 * Nothing here listens to the controller, so the owner has to call redraw after the lists, the
 * limit flags or the loading state change. Pictures are decoded on worker threads and appear when
 * ready.
 */
#include "features/chat/widgets/chat_composer_area.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/sideways_strip.h"
#include "common/basewidget/widget_style.h"
#include "features/chat/controllers/chat_controller.h"
#include "helper/image_size_checker.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kFileTileWidth = 180;

// The picture at `path`, read at the size it is shown (cropped to fill `side` square).
QImage readThumbnail(const QString &path, int side)
{
    QImageReader reader(path);
    // Turns a photo the way its metadata says. The scale below is safe with a quarter turn, since
    // both sides are made at least `side` long.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        // The larger of the two ratios makes the shorter side fill the square. For 4000 by 3000
        // and a side of 80 the ratios are 0.02 and about 0.027; the second wins and the picture is
        // decoded at about 107 by 80.
        const qreal scale = std::max(qreal(side) / size.width(), qreal(side) / size.height());
        // The decoder is only asked to shrink, which saves memory and time on large photos; a
        // smaller picture is enlarged after reading.
        if (scale < 1)
            reader.setScaledSize(QSize(std::max(1, int(std::ceil(size.width() * scale))),
                                       std::max(1, int(std::ceil(size.height() * scale)))));
    }
    QImage image = reader.read();
    // An unreadable file ends here with a null image, and the thumbnail then keeps its placeholder
    // colour.
    if (image.isNull())
        return image;
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Cuts the middle out: a 107 by 80 picture loses 13 columns on the left and 14 on the right.
    return scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side);
}

// A strip of held pictures or files that scrolls sideways: `least` high, with room for
// the bar under them while they are wider than the composer.
QScrollArea *horizontalStrip(QWidget *row, int least)
{
    auto *area = new SidewaysStrip(least);
    area->setAutoFillBackground(false);
    area->setContent(row);
    return area;
}

// A held document: its icon, name and size on the card colour, and a close icon.
class FileTile final : public QWidget
{
public:
    // The parts stand at fixed places in a 180 by 70 tile, without a layout. The name is 180 - 48
    // - 24 = 108 wide and ends at 156, just where the remove button begins; a new tile width keeps
    // that relation.
    FileTile(const PickedFile &file, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("heldFile"));
        setFixedSize(kFileTileWidth, 70);
        auto *icon = new QLabel(this);
        icon->setPixmap(AssetPicture::render(QStringLiteral("assets/images/file.png"), QSize(30, 30), std::nullopt,
                                             ImageFit::contain, devicePixelRatioF()));
        icon->setGeometry(10, 20, 30, 30);
        auto *name = new ElidedLabel(QString(), this);
        name->setObjectName(QStringLiteral("heldFileName"));
        name->setText(file.name);
        name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
        name->setGeometry(48, 14, kFileTileWidth - 48 - 24, 22);
        auto *size = new QLabel(ImageSize::getFileSizeFromPlatformFileToString(file.size), this);
        size->setObjectName(QStringLiteral("heldFileSize"));
        size->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        QPalette hint = size->palette();
        hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
        size->setPalette(hint);
        size->setGeometry(48, 38, kFileTileWidth - 56, 18);
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("removeHeldFile"));
        m_remove->setAutoRaise(true);
        m_remove->setIcon(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::hintColor(this), 20));
        m_remove->setIconSize(QSize(20, 20));
        m_remove->setToolTip(getTranslated("remove"));
        m_remove->setGeometry(kFileTileWidth - 24, 2, 22, 22);
        m_remove->setCursor(Qt::PointingHandCursor);
        // Qt does not mirror parts placed by setGeometry, so in a right-to-left program the tile
        // is set to left-to-right and its texts still begin beside the icon.
        if (layoutDirection() == Qt::RightToLeft)
            setLayoutDirection(Qt::LeftToRight);
    }
    QToolButton *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(WidgetStyle::cardColor(this));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    QToolButton *m_remove;
};

} // namespace

// Starts the reading and returns at once; until the picture comes, paintEvent fills the square
// with the placeholder colour.
HeldPictureThumbnail::HeldPictureThumbnail(const QString &path, QWidget *parent) : QWidget(parent), m_path(path)
{
    setObjectName(QStringLiteral("heldPicture"));
    setFixedSize(kSide + 8, kSide);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("removeHeldPicture"));
    m_remove->setAutoRaise(true);
    m_remove->setIcon(MaterialIcons::icon(QStringLiteral("highlight_off"), QColor(0xFF, 0x00, 0x14), 22));
    m_remove->setIconSize(QSize(22, 22));
    m_remove->setFixedSize(24, 24);
    m_remove->setToolTip(getTranslated("remove"));
    m_remove->setCursor(Qt::PointingHandCursor);
    // 80 - 5 - 24 + 8 = 59, so the button reaches from 59 to 83, a little past the picture. The 8
    // pixels added to the widget's width leave room for that.
    m_remove->move(kSide - 5 - 24 + 8, 0);
    connect(m_remove, &QToolButton::clicked, this, &HeldPictureThumbnail::removeClicked);
    // In device pixels, worked out here because the worker may not ask the widget: at a ratio of
    // 1.5 the square is 120.
    const int side = int(std::ceil(kSide * devicePixelRatioF()));
    // A child of the thumbnail, so when the thumbnail is removed during the read the watcher goes
    // with it and the late result is dropped.
    auto *watcher = new QFutureWatcher<QImage>(this);
    // Also runs for a file that could not be read: loaded() is emitted then too, and isLoaded()
    // tells the two cases apart.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        m_picture = watcher->result();
        watcher->deleteLater();
        update();
        Q_EMIT loaded();
    });
    // Set after the connection, so that a read that ends quickly is not missed.
    watcher->setFuture(QtConcurrent::run(readThumbnail, path, side));
}

void HeldPictureThumbnail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture's square, not the whole widget, which is 8 wider. An image of 120 device pixels
    // drawn into these 80 units comes out sharp at a ratio of 1.5.
    const QRectF box(0, 0, kSide, kSide);
    QPainterPath clip;
    clip.addRoundedRect(box, 10, 10);
    p.setClipPath(clip);
    if (m_picture.isNull())
        p.fillRect(box, WidgetStyle::shimmerBase(this));
    else
        p.drawImage(box, m_picture);
}

ChatComposerArea::ChatComposerArea(ChatController *chats, ChatComposer::Actions actions, QWidget *parent)
    : QWidget(parent), m_chats(chats)
{
    setObjectName(QStringLiteral("ChatComposerArea"));
    m_composer = new ChatComposer(std::move(actions));
    m_gap = new QWidget;
    m_gap->setFixedHeight(10);

    m_imageRow = new QWidget;
    m_imageLayout = new QHBoxLayout(m_imageRow);
    m_imageLayout->setContentsMargins(10, 0, 10, 0);
    m_imageLayout->setSpacing(5);
    // This stretch has to stay the last item: it pushes the thumbnails to the leading side, and
    // rebuildThumbnails inserts just before it. The file row is built the same way.
    m_imageLayout->addStretch(1);
    m_imageScroll = horizontalStrip(m_imageRow, HeldPictureThumbnail::kSide);
    m_imageNote = new QLabel;
    m_imageNote->setObjectName(QStringLiteral("imageLimitNote"));
    m_imageArea = new QWidget;
    m_imageArea->setObjectName(QStringLiteral("imagePreview"));
    auto *images = new QVBoxLayout(m_imageArea);
    images->setContentsMargins(0, 0, 0, 0);
    images->setSpacing(4);
    images->addWidget(m_imageScroll);
    images->addWidget(m_imageNote);
    images->addStretch(1);

    m_fileRow = new QWidget;
    m_fileLayout = new QHBoxLayout(m_fileRow);
    m_fileLayout->setContentsMargins(10, 0, 10, 0);
    m_fileLayout->setSpacing(15);
    m_fileLayout->addStretch(1);
    m_fileScroll = horizontalStrip(m_fileRow, 70);
    m_fileNote = new QLabel;
    m_fileNote->setObjectName(QStringLiteral("fileLimitNote"));
    m_fileArea = new QWidget;
    m_fileArea->setObjectName(QStringLiteral("filePreview"));
    auto *files = new QVBoxLayout(m_fileArea);
    files->setContentsMargins(0, 0, 0, 5);
    files->setSpacing(4);
    files->addWidget(m_fileScroll);
    files->addWidget(m_fileNote);

    for (QLabel *note : {m_imageNote, m_fileNote}) {
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setContentsMargins(12, 0, 12, 0);
        note->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Light));
        QPalette palette = note->palette();
        QColor error = WidgetStyle::errorColor(this);
        error.setAlphaF(0.7);
        palette.setColor(QPalette::WindowText, error);
        note->setPalette(palette);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_gap);
    column->addWidget(m_imageArea);
    column->addWidget(m_fileArea);
    column->addWidget(m_composer);
    // Gives the strips, notes and composer their first state, from whatever the controller already
    // holds.
    redraw();
}

// Both parts are optional, but the spaces stay: with neither flag set the result is three spaces,
// not an empty string. The 5 and the 25 are written into the text, not read from the controller.
QString ChatComposerArea::limitNoteText(bool countExceeded, bool sizeExceeded)
{
    const QString count = countExceeded ? QStringLiteral("• ") + getTranslated("can_not_select_more_than")
                                              + QStringLiteral(" 5 'files' ")
                                        : QString();
    const QString size = sizeExceeded ? QStringLiteral("• ") + getTranslated("total_images_size_can_not_be_more_than")
                                            + QStringLiteral(" 25 MB")
                                      : QString();
    return count + QLatin1Char(' ') + size + QStringLiteral("  ");
}

// The file list is optional, and an unset list counts the same as an empty one.
bool ChatComposerArea::isTinted() const
{
    if (!m_chats || m_chats->isLoading)
        return false;
    return !m_chats->pickedImages.isEmpty() || (m_chats->pickedFiles && !m_chats->pickedFiles->isEmpty());
}

void ChatComposerArea::redraw()
{
    if (!m_chats)
        return;
    const bool busy = m_chats->isLoading;
    const bool images = !m_chats->pickedImages.isEmpty();
    const bool files = m_chats->pickedFiles && !m_chats->pickedFiles->isEmpty();
    const bool limit = m_chats->isFileCountExceeded || m_chats->isFileSizeExceeded;
    const QString note = limitNoteText(m_chats->isFileCountExceeded, m_chats->isFileSizeExceeded);
    m_gap->setVisible(images || files);
    // Comparing the lists first avoids decoding every picture again on each redraw.
    if (m_shownImages != m_chats->pickedImages)
        rebuildThumbnails(m_chats->pickedImages);
    m_imageArea->setVisible(images);
    // The 20 extra pixels make room for the note under the strip.
    m_imageArea->setFixedHeight(limit ? 110 : 90);
    m_imageNote->setVisible(limit);
    m_imageNote->setText(note);
    rebuildFiles();
    // Documents leave the screen while a send or load runs; pictures stay as long as the
    // controller holds them.
    m_fileArea->setVisible(files && !busy);
    m_fileNote->setVisible(limit);
    m_fileNote->setText(note);
    m_composer->setBusy(busy);
    update();
}

void ChatComposerArea::rebuildThumbnails(const QStringList &images)
{
    for (HeldPictureThumbnail *thumbnail : std::as_const(m_thumbnails)) {
        m_imageLayout->removeWidget(thumbnail);
        thumbnail->hide();
        // Deleted later, not at once: a click on a thumbnail's own remove button may be what led
        // here, and its signal is then still being delivered.
        thumbnail->deleteLater();
    }
    m_thumbnails.clear();
    m_shownImages = images;
    // The click handlers hold a guarded pointer, so a click after the controller has gone does
    // nothing.
    QPointer<ChatController> chats(m_chats);
    for (qsizetype i = 0; i < images.size(); ++i) {
        auto *thumbnail = new HeldPictureThumbnail(images[i]);
        // The position is fixed when the thumbnail is made. It stays right because any change of
        // the list rebuilds them all: with the first of three removed, the other two come back as
        // 0 and 1.
        const int position = int(i);
        connect(thumbnail, &HeldPictureThumbnail::removeClicked, this, [chats, position] {
            if (chats)
                chats->pickMultipleImage(true, position);
        });
        // Before the closing stretch: with only the stretch in the row the first thumbnail goes to
        // 0, the next to 1, so the list's order is kept.
        m_imageLayout->insertWidget(m_imageLayout->count() - 1, thumbnail);
        m_thumbnails << thumbnail;
    }
}

// Works like rebuildThumbnails, but recognises an unchanged list by its paths joined with line
// breaks.
void ChatComposerArea::rebuildFiles()
{
    const QList<PickedFile> held = m_chats->pickedFiles.value_or(QList<PickedFile>());
    QString signature;
    for (const PickedFile &file : held)
        signature += file.path + QLatin1Char('\n');
    // The count is compared too, since one path with a line break in it could read the same as two
    // paths.
    if (signature == m_shownFiles && m_fileTiles.size() == held.size())
        return;
    m_shownFiles = signature;
    for (QWidget *tile : std::as_const(m_fileTiles)) {
        m_fileLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_fileTiles.clear();
    QPointer<ChatController> chats(m_chats);
    for (qsizetype i = 0; i < held.size(); ++i) {
        auto *tile = new FileTile(held[i]);
        const int position = int(i);
        connect(tile->removeButton(), &QToolButton::clicked, this, [chats, position] {
            if (chats)
                chats->pickOtherFile(true, position);
        });
        m_fileLayout->insertWidget(m_fileLayout->count() - 1, tile);
        m_fileTiles << tile;
    }
}

// Painted on the area itself, so the tint lies behind the strips and the composer.
void ChatComposerArea::paintEvent(QPaintEvent *)
{
    if (!isTinted())
        return;
    QPainter p(this);
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(0.1);
    p.fillRect(rect(), tint);
}

void ChatComposerArea::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The notes are put together from translated parts, so they have to be made again.
    if (event->type() == QEvent::LanguageChange)
        redraw();
}

#include "moc_chat_composer_area.cpp"
