/*
 * Draws the page of one order line's refund request: a status chip in the app bar, a card with the
 * amount and dates, a card with the reason and pictures, and a log of changes. The controller's
 * changed signal leads to redraw, which refreshes the chip each time but rebuilds the body only
 * when a text dump of its data differs from the one kept in m_shownBody. A rebuild throws the
 * whole body away, so pointers to its labels and thumbnails hold only until the next one. A new
 * language or layout direction empties m_shownBody to force a rebuild, while the amount follows
 * the currency in place.
 */
#include "features/refund/screens/refund_details_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/flow_layout.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "common/order/details_card.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/widgets/change_log_widget.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"
#include "helper/text_direction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kThumbnail = 80;
// The space between the chip's edge and its drawn border. The height, the layout margins and
// paintEvent all count with it and must keep using the same value.
constexpr int kChipMargin = 8;

// Returns a label without a parent: the caller has to put it into a layout, which hands it to the
// widget it belongs to. The colour goes through the palette, so no style sheet is needed.
QLabel *label(const QString &text, int size, QFont::Weight weight, const QColor &colour)
{
    auto *shown = new QLabel(text);
    shown->setFont(WidgetStyle::font(size, weight));
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, colour);
    shown->setPalette(palette);
    return shown;
}

// A picture sent with the request; a tap opens it large.
class RefundThumbnailTap final : public QObject
{
public:
    // The parent is meant to be the watched thumbnail, so that the filter is deleted with it.
    // onTap is called without a check and must hold a function.
    RefundThumbnailTap(QObject *parent, std::function<void()> onTap) : QObject(parent), m_onTap(std::move(onTap)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested before the cast, as only a mouse event may be read as one. Other
        // buttons and events go on to the thumbnail untouched.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onTap();
            // Returning true ends the event here, so the thumbnail does not handle the same
            // release as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

RefundStatusChip::RefundStatusChip(QWidget *parent)
    : QWidget(parent), m_text(new QLabel), m_spinner(new SpinnerWidget(nullptr, 16))
{
    setObjectName(QStringLiteral("refundStatusChip"));
    m_text->setObjectName(QStringLiteral("refundStatusText"));
    // The font has to be set before the height is measured below, because the label's size hint
    // depends on it. With a hint of 17 the chip is max(28, 17) + 2 * 8 = 44 high.
    m_text->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, ColorResources::getGreen());
    m_text->setPalette(palette);
    m_spinner->setColor(ColorResources::getGreen());
    // A small box in the middle of the bar's height, clear of the window's edge: 28 high,
    // or as high as its text at the tablet's larger fonts.
    setFixedHeight(std::max(28, m_text->sizeHint().height()) + 2 * kChipMargin);
    // Fixed both ways, so the app bar cannot stretch the chip: its width follows what it holds,
    // the spinner or the text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The 10 beyond the margin is the space between the drawn border and the content at either
    // end.
    row->setContentsMargins(kChipMargin + 10, kChipMargin, kChipMargin + 10, kChipMargin);
    row->addWidget(m_spinner, 0, Qt::AlignCenter);
    row->addWidget(m_text, 0, Qt::AlignCenter);
    showLoading();
}

// Just one of the two children is shown at a time. A hidden one takes no room in the layout, so
// the chip shrinks or grows to fit the other.
void RefundStatusChip::showLoading()
{
    m_text->hide();
    m_spinner->show();
}

void RefundStatusChip::showStatus(const QString &text)
{
    m_spinner->hide();
    m_text->setText(text);
    m_text->show();
}

// isVisibleTo asks whether the spinner would be seen if the chip were, so the answer is right even
// before the window is shown; isVisible() would be false until then.
bool RefundStatusChip::isLoading() const { return m_spinner->isVisibleTo(this); }

void RefundStatusChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColorResources::getGreen(), 1));
    p.setBrush(Qt::NoBrush);
    // The extra 0.5 puts the 1 wide pen on the middle of a pixel, which keeps the line sharp. In a
    // chip 44 high the border runs from 8.5 to 35.5, a box of 28 with its stroke.
    p.drawRoundedRect(QRectF(rect()).adjusted(kChipMargin + 0.5, kChipMargin + 0.5, -kChipMargin - 0.5,
                                              -kChipMargin - 0.5),
                      5, 5);
}

// The chip is made in the initialiser list because the app bar, the first thing built in the body,
// takes it as the widget at its end.
RefundDetailsWidget::RefundDetailsWidget(const RefundDetailsArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_controller(runController<RefundController>()), m_chip(new RefundStatusChip)
{
    setObjectName(QStringLiteral("RefundDetailsWidget"));
    m_appBar = new CustomAppBar({.showResetIcon = true, .reset = m_chip});

    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(0);
    QScrollArea *scroll = plainScrollArea(ReadablePage::centred(content), true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    page->addWidget(scroll, 1);

    m_appBar->setTitle(getTranslated("refund_request_details"));
    if (m_controller) {
        // Connected before the details are asked for, so that a signal sent during the call is not
        // missed.
        connect(m_controller, &ChangeNotifier::changed, this, &RefundDetailsWidget::redraw);
        fireAndForget(m_controller->getRefundResult(m_args.orderLineId), "Load the refund details");
    }
    // Shows at once what the controller already holds for this line, or the loading state, without
    // waiting for the first signal.
    redraw();
}

void RefundDetailsWidget::redraw()
{
    redrawChip();
    const RefundResultModel *details = m_controller ? m_controller->refundResultOf(m_args.orderLineId) : nullptr;
    const Refund *quote = m_controller ? m_controller->refundOf(m_args.orderLineId) : nullptr;
    std::string shown;
    // Without details the dump stays empty even if a quote is held, because the body is built from
    // the details and the quote only supplies its amount.
    if (details) {
        shown = details->toJson().dump();
        // The pictures' full references and the length of the log are added on their own, so a
        // change in them counts too. A log of two entries adds "log2", and a third makes the dump
        // differ.
        if (const RefundRequest *request = details->firstRequest()) {
            for (const ImageFullUrl &image : request->images_full_url.value_or(std::vector<ImageFullUrl>()))
                shown += image.toJson().dump();
            shown += "log" + std::to_string(request->refund_status ? request->refund_status->size() : 0);
        }
        if (quote)
            shown += quote->toJson().dump();
    }
    // Drawn anew only when what it shows changed (a redraw for a quote of another line,
    // a spinner elsewhere, keeps the page as it is). Its amount follows the currency by
    // itself.
    if (m_body && shown == m_shownBody)
        return;
    // Nothing is drawn and there is nothing to draw. When details that were shown go away, m_body
    // is still set, so the code goes on and rebuildBody empties the page.
    if (!m_body && shown.empty())
        return;
    m_shownBody = std::move(shown);
    rebuildBody();
}

// Three cases: no details yet and loading shows the spinner, no details and not loading hides the
// chip, and with details the chip shows the request's status if there is one.
void RefundDetailsWidget::redrawChip()
{
    const RefundResultModel *details = m_controller ? m_controller->refundResultOf(m_args.orderLineId) : nullptr;
    if (!details) {
        // A spinner while they load; a failed load shows no status rather than one that
        // spins for ever.
        const bool loading = m_controller && m_controller->isLoading();
        m_chip->setVisible(loading);
        if (loading)
            m_chip->showLoading();
        // The chip's width and visibility have just changed, so the app bar is told to lay out its
        // sides again; the path with details does the same at its end.
        m_appBar->refreshSides();
        return;
    }
    const RefundRequest *request = details->firstRequest();
    // A missing request and a missing status both end as an empty string, which hides the chip.
    // Otherwise the status itself is the key of its translation.
    const QString status = request ? request->status.value_or(QString()) : QString();
    m_chip->setVisible(!status.isEmpty());
    if (!status.isEmpty())
        m_chip->showStatus(toCapitalized(getTranslated(status)));
    m_appBar->refreshSides();
}

void RefundDetailsWidget::rebuildBody()
{
    LayoutItems::clear(m_column);
    // Every pointer into the old body is dropped before the early returns below, so the accessors
    // give null or an empty list rather than widgets on their way out.
    m_body = nullptr;
    m_orderId = nullptr;
    m_amount = nullptr;
    m_reason = nullptr;
    m_thumbnails.clear();
    m_pictureNames.clear();
    m_changeLog = nullptr;
    const RefundResultModel *details = m_controller ? m_controller->refundResultOf(m_args.orderLineId) : nullptr;
    // Only the stretch is put back. m_body stays null, which tells redraw that there is no body to
    // compare with.
    if (!details) {
        m_column->addStretch(1);
        return;
    }
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("refundDetailsBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(16);
    m_column->addWidget(m_body);
    m_column->addStretch(1);

    const RefundRequest *request = details->firstRequest();
    // Details without a request get the "no data" picture. The body exists in this case, but the
    // labels, the thumbnails and the log stay null or empty, so callers must check them.
    if (!request) {
        body->addSpacing(40);
        body->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/no_data.png"), {.height = 160}), 0,
                        Qt::AlignHCenter);
        return;
    }
    const QColor hint = WidgetStyle::hintColor(this);
    const QColor text = WidgetStyle::textColor(this);

    // The order, its date, the amount and the day the refund was asked for.
    auto *first = new DetailsCard;
    first->setObjectName(QStringLiteral("refundAmountCard"));
    auto *firstColumn = new QVBoxLayout(first);
    firstColumn->setContentsMargins(16, 12, 16, 14);
    firstColumn->setSpacing(10);
    auto *header = new QHBoxLayout;
    // The id and the order's date come from the line given to the page, not from the loaded
    // details. Without an id the text ends at the "#".
    const QString orderId = m_args.line.order_id ? QString::number(*m_args.line.order_id) : QString();
    // The id is a piece of its own: the "#" stays before it in the sentence's order rather
    // than joining its digits.
    m_orderId = label(getTranslated("order_id_refund_details") + QStringLiteral("#") + TextDirection::isolate(orderId),
                      WidgetStyle::fontSizeDefault(), QFont::DemiBold, text);
    m_orderId->setObjectName(QStringLiteral("refundOrderId"));
    header->addWidget(m_orderId, 1);
    QLabel *ordered = label(DateConverter::refundDateTime(m_args.line.created_at.value_or(QString())),
                            WidgetStyle::fontSizeSmall(), QFont::Normal, hint);
    ordered->setObjectName(QStringLiteral("refundOrderDate"));
    header->addWidget(ordered, 0, Qt::AlignTrailing);
    firstColumn->addLayout(header);
    firstColumn->addWidget(detailsDivider());

    // The controller needs no check here: the details above came from it, so it is not null.
    const Refund *quote = m_controller->refundOf(m_args.orderLineId);
    // The quote of this line; without it, the same amount as the details carry it.
    const Money refundable = quote ? quote->refund_amount : details->refund_amount;
    auto *amounts = new QHBoxLayout;
    auto *amountColumn = new QVBoxLayout;
    amountColumn->setSpacing(4);
    amountColumn->addWidget(label(getTranslated("refundable_amount"), WidgetStyle::fontSizeSmall(), QFont::Normal, hint));
    // Made empty because ShownAmounts::show below supplies the text. The amount is captured by
    // value there, so a later rewrite does not reach into a quote the controller may have
    // replaced.
    m_amount = label(QString(), WidgetStyle::fontSizeExtraLarge(), QFont::Bold, WidgetStyle::primary(this));
    // Written again in place in another currency, so that the body stays as it is kept.
    ShownAmounts::show(m_amount, [refundable] { return PriceConverter::convertPrice(refundable); });
    m_amount->setObjectName(QStringLiteral("refundableAmount"));
    // An amount reads left to right, yet stands at the page's start side under its title.
    m_amount->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                           | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    amountColumn->addWidget(m_amount);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(4);
    QLabel *requestDateTitle = label(getTranslated("request_date"), WidgetStyle::fontSizeSmall(), QFont::Normal, hint);
    // Trailing is the right side on a left-to-right page and the left on a right-to-left one, so
    // the date column lines up with the page's far edge in both.
    requestDateTitle->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    dateColumn->addWidget(requestDateTitle);
    QLabel *requestDate = label(DateConverter::refundDateTime(request->created_at.value_or(QString())),
                                WidgetStyle::fontSizeDefault(), QFont::DemiBold, text);
    requestDate->setObjectName(QStringLiteral("refundRequestDate"));
    requestDate->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    dateColumn->addWidget(requestDate);
    // Equal stretches give the amount and the date half of the card's width each, whatever the
    // length of their texts.
    amounts->addLayout(amountColumn, 1);
    amounts->addLayout(dateColumn, 1);
    firstColumn->addLayout(amounts);
    body->addWidget(first);

    // The customer's reason and pictures.
    auto *second = new DetailsCard;
    second->setObjectName(QStringLiteral("refundReasonCard"));
    auto *secondColumn = new QVBoxLayout(second);
    secondColumn->setContentsMargins(16, 12, 16, 14);
    secondColumn->setSpacing(10);
    auto *reasonTitle = new QHBoxLayout;
    reasonTitle->setSpacing(8);
    reasonTitle->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/reason.png"), {.height = 22, .width = 22}));
    reasonTitle->addWidget(label(getTranslated("request_reason_refund_details"), WidgetStyle::fontSizeDefault(),
                                 QFont::DemiBold, text),
                           1);
    secondColumn->addLayout(reasonTitle);
    secondColumn->addWidget(detailsDivider());
    m_reason = label(request->refund_reason.value_or(QString()), WidgetStyle::fontSizeDefault(), QFont::Normal, hint);
    m_reason->setObjectName(QStringLiteral("refundReason"));
    m_reason->setWordWrap(true);
    // Lets the customer's own words be selected with the mouse and copied.
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    secondColumn->addWidget(m_reason);
    const QStringList names = request->images.value_or(QStringList());
    if (!names.isEmpty()) {
        const std::vector<ImageFullUrl> references = request->images_full_url.value_or(std::vector<ImageFullUrl>());
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("refundPictureStrip"));
        auto *flow = new FlowLayout(strip, 10);
        flow->setContentsMargins(0, 4, 0, 0);
        // The names decide how many tiles there are, and the references only fill them. With three
        // names and two references the third tile gets an empty path.
        for (int i = 0; i < names.size(); ++i) {
            // Past the full references: the placeholder.
            const QString path = size_t(i) < references.size() ? references[size_t(i)].pathOrEmpty() : QString();
            auto *thumbnail = new CustomImageWidget(path, {.height = kThumbnail, .width = kThumbnail, .radius = 8});
            thumbnail->setObjectName(QStringLiteral("refundSentPicture"));
            thumbnail->setFixedSize(kThumbnail, kThumbnail);
            thumbnail->setCursor(Qt::PointingHandCursor);
            // The captured index stays valid because the tiles and m_pictureNames are made in the
            // same rebuild: tile i always stands for name i.
            thumbnail->installEventFilter(new RefundThumbnailTap(thumbnail, [this, i] { openPicture(i); }));
            flow->addWidget(thumbnail);
            m_thumbnails << thumbnail;
        }
        m_pictureNames = names;
        secondColumn->addWidget(strip);
    }
    body->addWidget(second);

    // The log of changes, only when there is one.
    if (request->refund_status && !request->refund_status->empty()) {
        // The log gets the controller and the line's id rather than the entries, so it looks up
        // what it shows itself.
        m_changeLog = new ChangeLogWidget(m_controller, m_args.orderLineId);
        body->addWidget(m_changeLog);
    }
}

void RefundDetailsWidget::openPicture(int index)
{
    // The method is public and can be called with any number, so an index outside the names does
    // nothing. Before the first rebuild with pictures the list is empty and every index is
    // refused.
    if (!m_controller || index < 0 || index >= m_pictureNames.size())
        return;
    // The large picture's address is made from the picture's name, not from the full reference its
    // thumbnail uses, so a tile that shows the placeholder can be tapped too.
    ImageDialog::open(m_controller->pictureAddress(m_pictureNames.at(index)), this);
}

void RefundDetailsWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The amount's alignment is worked out once, for the direction at the time of the rebuild, so
    // the body has to be built again when the direction turns.
    if (event->type() == QEvent::LayoutDirectionChange) {
        m_shownBody.clear();
        redraw();
    } else if (event->type() == QEvent::LanguageChange) {
        m_appBar->setTitle(getTranslated("refund_request_details"));
        // The data is the same in another language, so its dump would match and the old texts
        // would stay. Emptying the kept dump forces the rebuild; redraw translates the chip in any
        // case.
        m_shownBody.clear();
        redraw();
    }
}

#include "moc_refund_details_widget.cpp"
