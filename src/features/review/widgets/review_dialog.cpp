/*
 * Builds the review form for one order line and runs two coroutines, one loading the earlier
 * review and one sending the new text. Stars and picture buttons change only the controller; its
 * changed signal leads to refresh, which redraws stars, error line, buttons and picture rows from
 * that shared state. The opening load must succeed before submit goes through, because the earlier
 * review decides between adding and updating. After a successful send the order's lines are
 * reloaded before the dialog closes and runs its callback. Dialog and controller can both vanish
 * during a wait, so QPointers watch them.
 */
#include "features/review/widgets/review_dialog.h"

#include "app_context.h"
#include "common/basewidget/add_picture_tile.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/widgets/order_details_card.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTile = 75;
const QColor kAccent = QColor::fromRgba(0xFFC9AE53);

// One of the five stars: filled in the primary colour when chosen, else outlined faintly.
class StarButton final : public QAbstractButton
{
public:
    explicit StarButton(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFixedSize(34, 34);
        setCursor(Qt::PointingHandCursor);
    }
    void setFilled(bool filled)
    {
        m_filled = filled;
        update();
    }
    bool filled() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath star = RatingBar::starPath(QPointF(2, 2), 30);
        QColor colour = WidgetStyle::primary(this);
        if (m_filled) {
            painter.fillPath(star, colour);
        } else {
            colour.setAlphaF(0.125f);
            painter.setPen(QPen(colour, 1.6));
            painter.drawPath(star);
        }
    }

private:
    bool m_filled = false;
};

// The owner must have its final size before this call, because the place is worked out once: on a
// tile of 75 the button goes to x = 53 and ends at 73, 2 short of the edge. As the owner's child
// it is deleted along with the tile.
QToolButton *cancelButton(QWidget *owner)
{
    auto *button = new QToolButton(owner);
    button->setObjectName(QStringLiteral("removePicture"));
    button->setText(QStringLiteral("✕"));
    button->setFixedSize(20, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: #D93A3A; color: white; border-radius: 10px; "
                                         "font-size: 11px; }"));
    button->move(owner->width() - 22, 2);
    return button;
}

// The strip needs its layout before it is handed over, or QScrollArea would not show it properly.
// Being resizable, it then grows with the tiles that rebuildPictures adds, and the row scrolls
// sideways while its height stays at 85.
QScrollArea *sidewaysRow(QWidget *strip)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kTile + 10);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    return scroll;
}

} // namespace

ReviewDialog::ReviewDialog(QString productId, std::function<void()> callback, ReviewedOrderLine line,
                           QString orderType, QString orderId, OrderLinesSource *lines, ReviewController *reviews,
                           QWidget *parent)
    : QWidget(parent), m_productId(std::move(productId)), m_callback(std::move(callback)),
      m_orderType(std::move(orderType)), m_orderId(std::move(orderId)), m_lines(lines), m_reviews(reviews)
{
    setObjectName(QStringLiteral("ReviewDialog"));
    // A caller may leave the controller out; the one from the root context is then used, if it is
    // registered. There may still be none, and a QPointer turns null when its object dies, so the
    // click handlers below test m_reviews when they run.
    if (!m_reviews) {
        RootContext *context = navigatorKey.currentContext();
        if (context && sl.isRegistered<ReviewController>())
            m_reviews = context->read<ReviewController>();
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("reviewDialogClose"));
    close->setText(QStringLiteral("✕"));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { background: white; color: #333; border-radius: 16px; }"));
    connect(close, &QToolButton::clicked, this, &ReviewDialog::closeDialog);
    closeRow->addWidget(close);
    m_closeButton = close;
    outer->addLayout(closeRow);

    auto *card = new QWidget;
    m_card = card;
    card->setObjectName(QStringLiteral("reviewDialogCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#reviewDialogCard { background: %1; border-radius: 12px; }")
                            .arg(WidgetStyle::cardColor(this).name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(new OrderDetails(line));

    auto *rate = new QLabel(getTranslated("rate_the_quality"));
    rate->setAlignment(Qt::AlignCenter);
    rate->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    column->addWidget(rate);
    auto *starRow = new QHBoxLayout;
    starRow->addStretch();
    for (int n = 1; n <= RatingBar::kStars; ++n) {
        auto *star = new StarButton;
        star->setObjectName(QStringLiteral("reviewStar%1").arg(n));
        // A star does not fill itself: it sets the rating in the controller, and refresh fills the
        // whole row from there. That way a rating loaded from an earlier review and a tapped one
        // take the same path.
        connect(star, &QAbstractButton::clicked, this, [this, n] {
            if (m_reviews)
                m_reviews->setRating(n);
        });
        starRow->addWidget(star);
        m_stars << star;
    }
    starRow->addStretch();
    column->addLayout(starRow);

    auto *thoughts = new QLabel(getTranslated("have_thoughts_to_share"));
    thoughts->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    column->addWidget(thoughts);
    CustomTextFieldWidget::Params commentParams;
    commentParams.hintText = getTranslated("write_your_experience_here");
    commentParams.maxLines = 4;
    commentParams.inputType = TextInputType::multiline;
    commentParams.inputAction = TextInputAction::done;
    m_comment = new CustomTextFieldWidget(commentParams);
    m_comment->setObjectName(QStringLiteral("reviewComment"));
    column->addWidget(m_comment);

    auto *storedStrip = new QWidget;
    m_storedRow = new QHBoxLayout(storedStrip);
    m_storedRow->setContentsMargins(0, 0, 0, 0);
    m_storedRow->setSpacing(8);
    m_stored = sidewaysRow(storedStrip);
    m_stored->setObjectName(QStringLiteral("storedReviewPictures"));
    column->addWidget(m_stored);

    auto *pickedStrip = new QWidget;
    m_pickedRow = new QHBoxLayout(pickedStrip);
    m_pickedRow->setContentsMargins(0, 0, 0, 0);
    m_pickedRow->setSpacing(8);
    column->addWidget(sidewaysRow(pickedStrip));

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("reviewError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(kAccent.name()));
    column->addWidget(m_error);
    m_retry = new LinkButton(getTranslated("retry"));
    m_retry->setObjectName(QStringLiteral("reviewRetry"));
    connect(m_retry, &QAbstractButton::clicked, this, &ReviewDialog::retryOpening);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);

    CustomButton::Params submitParams;
    submitParams.buttonLabel = getTranslated("submit");
    submitParams.onTap = [this] { submit(); };
    m_submit = new CustomButton(submitParams);
    m_submit->setObjectName(QStringLiteral("reviewSubmit"));
    column->addWidget(m_submit);

    // A card higher than the window stays reachable by scrolling, since fitFrame caps the dialog's
    // height at the window's.
    auto *scroll = new QScrollArea;
    scroll->setWidget(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    // Connected only now because refresh uses the stars, labels, buttons and picture rows without
    // null checks; a signal arriving before they were built would reach unset pointers.
    if (m_reviews)
        connect(m_reviews, &ChangeNotifier::changed, this, &ReviewDialog::refresh);
    if (m_lines)
        connect(m_lines, &OrderLinesSource::linesLoadedChanged, this, &ReviewDialog::refresh);
    if (m_reviews)
        m_reviews->initReviewImage();
    refresh();
    fireAndForget(loadEarlierReview(), "Earlier review");
}

QCoro::Task<> ReviewDialog::loadEarlierReview()
{
    // Lives in the coroutine's frame, not in the dialog, so it can still be asked after the wait
    // whether the dialog exists.
    QPointer<ReviewDialog> self(this);
    if (!m_reviews)
        co_return;
    // Set again for a retry, where it was failed: the retry link disappears, submit shows as
    // loading, and a second retry is refused while this one runs.
    m_opening = Opening::loading;
    refresh();
    // The earlier value may be another line's review: it is forgotten before the load,
    // so a failed load can never lead to updating the wrong review.
    const bool read = co_await m_reviews->loadOrderWiseReviewAfresh(m_productId, m_orderId, false);
    // The order of the two tests matters: m_reviews is a member, so it may be read only once self
    // has shown that the dialog is still there.
    if (!self || !m_reviews)
        co_return;
    if (read) {
        m_opening = Opening::loaded;
        // A successful load without a review is the normal case of a first review: the state is
        // loaded, and rating and comment are left as they are.
        if (m_reviews->orderWiseReview) {
            m_reviews->setRating(int(m_reviews->orderWiseReview->rating.value_or(0)));
            m_comment->setText(m_reviews->orderWiseReview->comment.value_or(QString()));
            // The earlier comment is read from its start.
            if (QPlainTextEdit *edit = m_comment->textEdit())
                edit->moveCursor(QTextCursor::Start);
        }
        // Only the message left by a failed earlier attempt is removed. Another error set in the
        // meantime has a different text and stays on show.
        if (m_reviews->errorText == getTranslated("review_load_failed"))
            m_reviews->setErrorText(std::nullopt);
    } else {
        // The state changes before the error text, so a refresh set off by the controller already
        // finds failed and shows the retry link.
        m_opening = Opening::failed;
        m_reviews->setErrorText(getTranslated("review_load_failed"));
    }
    refresh();
    // Emitted after the final refresh, for success and failure alike; listeners read the outcome
    // from opening().
    Q_EMIT openingFinished();
}

void ReviewDialog::retryOpening()
{
    if (m_opening == Opening::failed)
        fireAndForget(loadEarlierReview(), "Earlier review");
}

void ReviewDialog::submit()
{
    // Tested here as well as through the button's state, since submit() is public. Before the
    // opening load has succeeded it is unknown whether an earlier review exists, and sending could
    // add a second one instead of updating. The last two tests refuse another tap while a review
    // is being sent or the lines are reloading.
    if (!m_reviews || m_opening != Opening::loaded || m_reviews->isLoading || m_reloadingLines)
        return;
    if (m_reviews->rating == 0) {
        m_reviews->setErrorText(getTranslated("add_a_rating"));
        return;
    }
    if (m_comment->text().isEmpty()) {
        m_reviews->setErrorText(getTranslated("write_a_review"));
        return;
    }
    // An empty text counts as no error: refresh hides the line for it just as for nullopt.
    m_reviews->setErrorText(QString());
    fireAndForget(send(), "Review submit");
}

QCoro::Task<> ReviewDialog::send()
{
    QPointer<ReviewDialog> self(this);
    // This refers to the controller's own member, which may change during the wait. Everything
    // needed from it, the id and isUpdate, is therefore copied out before co_await.
    const std::optional<ReviewModel> &earlier = m_reviews->orderWiseReview;
    ReviewBody body;
    body.id = earlier && earlier->id ? QString::number(*earlier->id) : QString();
    body.order_id = m_orderId;
    body.product_id = m_productId;
    body.comment = m_comment->text();
    body.rating = QString::number(m_reviews->rating);
    const bool isUpdate = earlier.has_value();
    const ResponseModel result = co_await m_reviews->submitReview(body, m_reviews->reviewImages, isUpdate);
    if (!self)
        co_return;
    // On failure the dialog stays open with its comment untouched, so the customer can try again
    // without retyping.
    if (!result.isSuccess) {
        if (m_reviews)
            m_reviews->setErrorText(result.message.value_or(QString()));
        Q_EMIT submitFinished(false);
        co_return;
    }
    if (m_lines) {
        // The review is already stored at this point, but its order line is not yet up to date.
        // The flag keeps the button loading and makes submit() return early, so the same review
        // can't be sent twice during the reload.
        m_reloadingLines = true;
        refresh();
        co_await m_lines->reload(m_orderId);
        if (!self)
            co_return;
        m_reloadingLines = false;
    }
    // Read before the signal, because a listener may itself hide the dialog. If the customer had
    // closed it during the wait, neither the closing nor the callback follows, though
    // submitFinished is still emitted.
    const bool shown = isVisible();
    Q_EMIT submitFinished(true);
    if (shown) {
        // Closing may destroy the dialog and m_callback with it. The local copy survives that, and
        // after closeDialog() nothing but this copy is touched.
        std::function<void()> callback = m_callback;
        m_comment->setText(QString());
        m_comment->clearFocus();
        closeDialog();
        if (callback)
            callback();
    }
}

QSize ReviewDialog::sizeHint() const
{
    // The card lies in a scroll area, whose own hint is bounded and would cut a long form short.
    // The height is therefore added up from the close button, the one gap between the two rows and
    // the card itself.
    const int spacing = layout() ? layout()->spacing() : 0;
    return {560, m_closeButton->sizeHint().height() + spacing + m_card->sizeHint().height() + 2};
}

void ReviewDialog::showEvent(QShowEvent *event)
{
    // Done on showing, since at construction the parent need not yet be the frame. The selector
    // names the frame, so the transparent background does not spread to the widgets inside it.
    QWidget::showEvent(event);
    // The dialog draws its own card and close button over the dimmed page: the frame
    // that holds it stays see-through.
    if (auto *frame = qobject_cast<QFrame *>(parentWidget());
        frame && frame->objectName() == QLatin1String("dialogFrame")) {
        frame->setAutoFillBackground(false);
        frame->setStyleSheet(QStringLiteral("#dialogFrame { background: transparent; border: none; }"));
    }
    fitFrame();
}

void ReviewDialog::closeDialog()
{
    // Inside a navigator the dialog is one of its overlays and has to be taken down there, frame
    // included. Anywhere else, for example as a window of its own, a plain close() is enough.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

void ReviewDialog::refresh()
{
    const int rating = m_reviews ? m_reviews->rating : 0;
    // With a rating of 3 the stars at 0, 1 and 2 are filled; with 0 none is. The cast holds
    // because the constructor puts nothing but StarButtons into m_stars.
    for (int i = 0; i < m_stars.size(); ++i)
        static_cast<StarButton *>(m_stars[i])->setFilled(rating >= i + 1);
    const std::optional<QString> error = m_reviews ? m_reviews->errorText : std::nullopt;
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error && !error->isEmpty());
    m_retry->setVisible(m_opening == Opening::failed);
    // Without a source there is nothing to wait for, so the lines count as loaded; the same goes
    // for a source that has since been destroyed.
    const bool linesLoaded = !m_lines || m_lines->linesLoaded();
    const bool busy = !linesLoaded || m_reloadingLines || (m_reviews && m_reviews->isLoading) ||
                      m_opening == Opening::loading;
    m_submit->setLoading(busy);
    // After a failed load the button is disabled rather than loading: nothing is under way, and
    // the way on is the retry link.
    m_submit->setEnabled(m_opening != Opening::failed);
    rebuildPictures();
    fitFrame();
}

void ReviewDialog::fitFrame()
{
    // The stored pictures' row comes and goes after the dialog was placed: the frame
    // follows the card's height, placed as the navigator places dialogs (centred, 16
    // from the window's edges).
    auto *frame = qobject_cast<QFrame *>(parentWidget());
    // Before the dialog is placed, or when it stands without a frame, there is nothing to fit. The
    // name check keeps other QFrame parents from being resized.
    if (!frame || frame->objectName() != QLatin1String("dialogFrame") || !frame->parentWidget())
        return;
    const QRect area = frame->parentWidget()->rect();
    const QSize hint = sizeHint();
    // In a window of 1000 by 700 a hint of 560 by 900 gives 560 by 668, placed at (220, 16). In
    // one 400 wide the width falls to 368. Below 32 the difference would be negative, hence the
    // floor of 0.
    const int w = std::max(0, std::min(area.width() - 32, std::max(hint.width(), 320)));
    const int h = std::max(0, std::min(area.height() - 32, hint.height()));
    frame->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
}

void ReviewDialog::rebuildPictures()
{
    // Both rows are emptied and built anew at every refresh. The remove buttons rely on this: they
    // hold a position or a key taken from the state at that moment, which would go stale if tiles
    // outlived a change of the lists.
    LayoutItems::clear(m_storedRow);
    LayoutItems::clear(m_pickedRow);
    // A copy, so the loop below does not depend on the controller's member staying as it is.
    const std::optional<ReviewModel> review = m_reviews ? m_reviews->orderWiseReview : std::nullopt;
    const bool hasStored = review && review->attachment_full_url && !review->attachment_full_url->empty();
    m_stored->setVisible(hasStored);
    if (hasStored) {
        for (const ImageFullUrl &picture : *review->attachment_full_url) {
            CustomImageWidget::Params params;
            params.width = kTile;
            params.height = kTile;
            params.radius = 8;
            auto *image = new CustomImageWidget(picture.pathOrEmpty(), params);
            image->setFixedSize(kTile, kTile);
            // Id and key are captured by value, since the click comes long after this loop and its
            // local review are gone.
            const QString reviewId = review->id ? QString::number(*review->id) : QString();
            const QString key = picture.key.value_or(QString());
            connect(cancelButton(image), &QToolButton::clicked, this, [this, reviewId, key] {
                if (m_reviews)
                    fireAndForget(m_reviews->deleteOrderWiseReviewImage(reviewId, key, m_productId, m_orderId),
                                  "Delete review picture");
            });
            m_storedRow->addWidget(image);
        }
        m_storedRow->addStretch();
    }
    const QStringList picked = m_reviews ? m_reviews->reviewImages : QStringList();
    for (int i = 0; i < picked.size(); ++i) {
        auto *tile = new QLabel;
        tile->setFixedSize(kTile, kTile);
        QImageReader reader(picked[i]);
        // Applies the orientation noted in the file, so photos taken with a turned camera stand
        // upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // The picture is scaled until it covers the tile, then cut from its top-left corner: 300
        // by 150 becomes 150 by 75, of which the left 75 are kept. A file that can't be read
        // leaves an empty tile, which can still be removed.
        if (!image.isNull())
            tile->setPixmap(QPixmap::fromImage(
                image.scaled(kTile, kTile, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                    .copy(0, 0, kTile, kTile)));
        // The index matches the controller's list because the row is rebuilt from that list on
        // refresh; the same file picked twice can be removed singly.
        connect(cancelButton(tile), &QToolButton::clicked, this, [this, i] {
            if (m_reviews)
                m_reviews->removeImage(i);
        });
        m_pickedRow->addWidget(tile);
    }
    // The review's own look: a thin primary frame over a light veil.
    auto *add = new AddPictureTile({.frameColor = [](const QWidget *tile) { return WidgetStyle::primary(tile); },
                                    .strokeWidth = 1.0,
                                    .dashLength = 10.0,
                                    .gapLength = 5.0,
                                    .cornerRadius = 8.0,
                                    .veilColor = [](const QWidget *) { return QColor(255, 255, 255, 120); }});
    add->setObjectName(QStringLiteral("addReviewPicture"));
    add->setFixedSize(kTile, kTile);
    connect(add, &QAbstractButton::clicked, this, [this] {
        if (m_reviews)
            m_reviews->pickImage();
    });
    // Added outside the loop, so the tile for adding follows the picked pictures and is there even
    // when none are picked.
    m_pickedRow->addWidget(add);
    m_pickedRow->addStretch();
}

#include "moc_review_dialog.cpp"
