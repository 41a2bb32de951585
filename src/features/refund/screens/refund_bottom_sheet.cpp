/*
 * Draws the page on which the refund of one order line is asked for, with the two small widgets it
 * needs: a tile for a picked picture and the box that picks one. The controller holds the quote,
 * the pictures and the sending state, and its changed signal leads to redraw, which brings the
 * summary, the tiles and the bottom strip in line with them. User actions go the other way: the
 * buttons call the controller, and the page redraws when the signal comes. The summary and the
 * tiles remember what they last drew, so a signal that changes nothing for them costs little.
 */
#include "features/refund/screens/refund_bottom_sheet.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/flow_layout.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/order/details_card.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/widgets/title_with_amount_row.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The file is read and scaled once, here, so that painting only has to copy pixels. A file that
// gives no picture leaves m_picture null: hasPicture() is then false and the tile shows its plain
// ground with the round button.
RefundPictureThumbnail::RefundPictureThumbnail(const QString &path, QWidget *parent)
    : QWidget(parent), m_clear(new QToolButton(this))
{
    setObjectName(QStringLiteral("refundPicture"));
    setFixedSize(kSide, kSide);
    const QPixmap picture(path);
    // Expanding fills the square and lets the longer side run over it: a 400x200 picture becomes
    // 160x80 on the 80x80 tile, and paintEvent cuts what sticks out.
    if (!picture.isNull())
        m_picture = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    m_clear->setObjectName(QStringLiteral("clearRefundPicture"));
    m_clear->setFixedSize(22, 22);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setIcon(MaterialIcons::icon(QStringLiteral("close"), Qt::white, 14));
    m_clear->setToolTip(getTranslated("remove_picture"));
    // The button carries only an icon, so a screen reader needs this name to say what it does.
    m_clear->setAccessibleName(getTranslated("remove_picture"));
    m_clear->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0, 0, 0, 150); border-radius: 11px; "
                                          "border: none; }"));
}

// move() takes plain widget coordinates, which Qt does not mirror on a right-to-left page. At the
// fixed side of 80 the 22 wide button lands at x = 80 - 22 - 3 = 55.
void RefundPictureThumbnail::resizeEvent(QResizeEvent *)
{
    // The top right corner, as the picture is seen, whatever the page's direction.
    m_clear->move(width() - m_clear->width() - 3, 3);
}

void RefundPictureThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    // The clip is set before anything is filled, so the ground and the picture both get the
    // rounded corners.
    painter.setClipPath(clip);
    painter.fillRect(rect(), WidgetStyle::hintColor(this).lighter(170));
    // Centres the picture over the tile. For one scaled to 160x80, x is (80 - 160) / 2 = -40, so
    // its middle 80 columns are seen.
    if (!m_picture.isNull())
        painter.drawPixmap((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2, m_picture);
}

// QAbstractButton brings the clicks, the keyboard handling and the text but no look of its own;
// paintEvent draws it all, taking the label from text().
RefundUploadBox::RefundUploadBox(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("refundUploadBox"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(getTranslated("upload_image"));
    setMinimumHeight(90);
}

QSize RefundUploadBox::sizeHint() const { return {200, 90}; }

void RefundUploadBox::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setText(getTranslated("upload_image"));
}

void RefundUploadBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = WidgetStyle::primary(this);
    // The border has the full primary colour while the box has the focus or the pointer is over
    // it, and a lighter tone otherwise.
    QPen pen(hasFocus() || underMouse() ? primary : primary.lighter(140), 1.2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its outline, so the rectangle is pulled in by half of the 1.2 wide
    // pen; otherwise the outer half would be cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 8, 8);
    const int icon = 32;
    // The tinted picture is kept between paints and rendered again only when there is none yet or
    // the primary colour has changed, as it does with another theme.
    if (m_picture.isNull() || m_pictureColour != primary) {
        m_pictureColour = primary;
        m_picture = CustomAssetImageWidget(QStringLiteral("assets/images/upload_image.png"),
                                           {.height = icon, .width = icon, .color = primary})
                        .rendered();
    }
    const QPixmap &picture = m_picture;
    const int textHeight = fontMetrics().height();
    // Centres the icon, a gap of 6 and the label as one block. With a height of 90 and text 16
    // high, top is (90 - 32 - 6 - 16) / 2 = 18 and the label starts at 56.
    const int top = (height() - icon - 6 - textHeight) / 2;
    painter.drawPixmap((width() - icon) / 2, top, picture);
    painter.setPen(primary);
    painter.setFont(font());
    painter.drawText(QRect(0, top + icon + 6, width(), textHeight), Qt::AlignCenter, text());
}

// Members are initialised in the order the header declares them, so m_pictures must stay declared
// before m_pictureFlow, which is built on it. The widgets made here without a parent get one when
// a layout, the stack or the scroll area takes them in.
RefundBottomSheet::RefundBottomSheet(const RefundRequestArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_controller(runController<RefundController>()), m_appBar(new CustomAppBar),
      m_summary(new DetailsCard), m_summaryRows(new QWidget), m_reasonTitle(new QLabel),
      // The reason's hint is the same English words in either language, read left to
      // right on an Arabic page too (its dots stay at its end).
      m_reason(new CustomTextFieldWidget({.hintText = TextDirection::isolate(QStringLiteral("Write something...")),
                                          .inputType = TextInputType::multiline,
                                          .inputAction = TextInputAction::done,
                                          .validateOnEdit = false,
                                          .maxLines = 4})),
      m_pictures(new QWidget), m_pictureFlow(new FlowLayout(m_pictures, 10)), m_upload(new RefundUploadBox),
      m_bottom(new QStackedWidget), m_send(new CustomButton({.textColor = QColor(Qt::white)})),
      m_spinner(new SpinnerWidget(nullptr, 36))
{
    setObjectName(QStringLiteral("RefundBottomSheet"));

    m_summary->setObjectName(QStringLiteral("refundSummary"));
    auto *summaryColumn = new QVBoxLayout(m_summary);
    summaryColumn->setContentsMargins(16, 12, 16, 12);
    summaryColumn->addWidget(m_summaryRows);
    // The rows have a widget and a layout of their own inside the card, so redrawSummary can empty
    // that layout without touching the card's margins.
    auto *rowsColumn = new QVBoxLayout(m_summaryRows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);

    m_reasonTitle->setObjectName(QStringLiteral("refundReasonTitle"));
    auto *reasonArrow = new QLabel;
    reasonArrow->setObjectName(QStringLiteral("refundReasonArrow"));
    reasonArrow->setPixmap(MaterialIcons::pixmap(QStringLiteral("arrow_drop_down"), 22, WidgetStyle::textColor(this)));
    auto *reasonRow = new QHBoxLayout;
    reasonRow->setSpacing(2);
    reasonRow->addWidget(m_reasonTitle);
    reasonRow->addWidget(reasonArrow);
    reasonRow->addStretch(1);

    m_pictures->setObjectName(QStringLiteral("refundPictures"));
    m_pictureFlow->setContentsMargins(0, 0, 0, 0);
    connect(m_upload, &QAbstractButton::clicked, this, [this] {
        if (m_controller)
            m_controller->pickImage();
    });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(m_summary);
    column->addSpacing(20);
    column->addLayout(reasonRow);
    column->addSpacing(8);
    column->addWidget(m_reason);
    column->addSpacing(16);
    column->addWidget(m_pictures);
    column->addSpacing(12);
    column->addWidget(m_upload);
    column->addStretch(1);
    QScrollArea *scroll = plainScrollArea(ReadablePage::centred(content), true);

    // The bottom: the button, or only the spinner while the request is on its way.
    m_send->setObjectName(QStringLiteral("sendRefundRequest"));
    // As wide as the column above it.
    m_send->setMaximumWidth(ReadablePage::kReadableWidth - 32);
    auto *buttonBox = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttonBox);
    buttonRow->setContentsMargins(16, 10, 16, 10);
    buttonRow->addStretch(1);
    // The stretch of 100 against 1 on either side gives the button nearly the whole width. Once it
    // reaches its maximum width, the two stretches share the rest and keep it centred.
    buttonRow->addWidget(m_send, 100);
    buttonRow->addStretch(1);
    auto *spinnerBox = new QWidget;
    auto *spinnerRow = new QVBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 8, 0, 8);
    m_spinner->setColor(WidgetStyle::primary(this));
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The order matters: index 0 is the button and index 1 the spinner, and both redraw and
    // isShowingSpinner count on it.
    m_bottom->addWidget(buttonBox);
    m_bottom->addWidget(spinnerBox);
    // The fixed height, the button's own plus its two margins of 10, keeps the page above from
    // jumping when the spinner takes the button's place.
    m_bottom->setFixedHeight(CustomButton::kHeight + 20);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    page->addWidget(scroll, 1);
    page->addWidget(m_bottom);

    // The quote's rows are drawn again in another currency (see redrawSummary).
    ShownAmounts::follow(this, [this] { redraw(); });
    if (m_controller) {
        // Connected before the quote is asked for, so that a signal sent during that call already
        // reaches redraw.
        connect(m_controller, &ChangeNotifier::changed, this, &RefundBottomSheet::redraw);
        // The line card loaded the quote before it opened the page; this one is asked
        // again so that the page shows what holds now.
        fireAndForget(m_controller->getRefundReqInfo(m_args.orderLineId), "Load the refund quote");
    }
    // Comes last because it ends in redraw, which needs all the widgets and layouts above. It also
    // shows at once what the controller already holds, such as pictures picked earlier.
    retranslate();
}

bool RefundBottomSheet::isShowingSpinner() const { return m_bottom->currentIndex() == 1; }

void RefundBottomSheet::redraw()
{
    redrawSummary();
    redrawPictures();
    const bool sending = m_controller && m_controller->isSending();
    m_bottom->setCurrentIndex(sending ? 1 : 0);
    // Without this line's quote there is no amount to ask for.
    const bool hasQuote = m_controller && m_controller->refundOf(m_args.orderLineId);
    // The handler is set only when the quote appears or goes away. A quote with new amounts needs
    // no new handler, since send() looks the quote up at the tap.
    if (hasQuote != m_send->hasOnTap())
        m_send->setOnTap(hasQuote ? std::function<void()>([this] { send(); }) : std::function<void()>());
}

void RefundBottomSheet::redrawSummary()
{
    const Refund *quote = m_controller ? m_controller->refundOf(m_args.orderLineId) : nullptr;
    // The quote's whole JSON text serves as its fingerprint: a change in any field it writes gives
    // new rows, even when the controller hands out the same pointer.
    const QString shown = quote ? QString::fromStdString(quote->toJson().dump()) : QString();
    const ShopConfiguration *shop = PriceConverter::shownConfiguration();
    AmountsFormat format = shop ? shop->amountsFormat() : AmountsFormat();
    // The same quote keeps its rows only while its amounts are written as they were.
    if (!m_rows.isEmpty() && shown == m_shownQuote && format == m_shownFormat)
        return;
    m_shownQuote = shown;
    m_shownFormat = std::move(format);
    // The rows go once the event loop turns again; hidden now, they draw nothing meanwhile.
    for (QWidget *row : m_summaryRows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        row->hide();
    LayoutItems::clear(m_summaryRows->layout());
    // The list must not keep pointers to rows that are about to be deleted. An empty list also
    // makes the next call pass the early return above.
    m_rows.clear();
    m_summary->setVisible(quote != nullptr);
    if (!quote)
        return;
    auto *rows = qobject_cast<QVBoxLayout *>(m_summaryRows->layout());
    // Adds one row and records it in m_rows. The untranslated key stays on the row as a property,
    // so a row can be told apart whatever the language of its title.
    auto add = [this, rows](const char *key, const QString &amount, bool total = false) {
        auto *row = new TitleWithAmountRow(getTranslated(key), amount, total);
        row->setProperty("titleKey", QString::fromLatin1(key));
        rows->addWidget(row);
        m_rows << row;
    };
    // Without a quantity the line's total price is not known: that row is left out.
    if (quote->quntity)
        add("total_price", PriceConverter::convertPrice(quote->product_price * Money(*quote->quntity)));
    // The minus goes inside the amount's left-to-right piece: "-$1.25", not "$1.25-".
    add("product_discount", PriceConverter::signedPrice(QLatin1Char('-'), quote->product_total_discount));
    // The tax, the subtotal and the amounts below are shown as the quote carries them; the page
    // adds nothing up itself.
    add("tax", PriceConverter::convertPrice(quote->product_total_tax));
    add("sub_total", PriceConverter::convertPrice(quote->subtotal));
    add("coupon_discount", PriceConverter::convertPrice(quote->coupon_discount));
    rows->addSpacing(6);
    rows->addWidget(detailsDivider());
    rows->addSpacing(6);
    add("total_refund_amount", PriceConverter::convertPrice(quote->refund_amount), true);
}

void RefundBottomSheet::redrawPictures()
{
    const QStringList picked = m_controller ? m_controller->pickedImages() : QStringList();
    // An unchanged list keeps its tiles, so the picture files are not read and scaled again at
    // each signal.
    if (picked == m_shownPictures && m_thumbnails.size() == picked.size())
        return;
    m_shownPictures = picked;
    LayoutItems::clear(m_pictureFlow);
    m_thumbnails.clear();
    for (int i = 0; i < picked.size(); ++i) {
        auto *thumbnail = new RefundPictureThumbnail(picked.at(i));
        // The captured index stays right because a change in the list rebuilds all the tiles:
        // after the first of three is removed, the other two are made anew with 0 and 1. The
        // clicked tile may be cleared from within its own click, since LayoutItems::clear lets
        // widgets go only when the event loop turns again.
        connect(thumbnail->clearButton(), &QToolButton::clicked, this, [this, i] {
            if (m_controller)
                m_controller->removeImage(i);
        });
        m_pictureFlow->addWidget(thumbnail);
        m_thumbnails << thumbnail;
    }
    m_pictures->setVisible(!picked.isEmpty());
}

void RefundBottomSheet::send()
{
    // A second call while a request is on its way is dropped, so one request is not followed by a
    // double. The method is public, so it checks this itself rather than relying on the hidden
    // button.
    if (!m_controller || m_controller->isSending())
        return;
    const Refund *quote = m_controller->refundOf(m_args.orderLineId);
    if (!quote)
        return;
    // Trimmed first, so a reason of only spaces or line breaks counts as empty and is refused
    // below.
    const QString reason = m_reason->text().trimmed();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (reason.isEmpty()) {
        if (navigator)
            navigator->showError(getTranslated("reason_required"));
        // Nothing has been sent at this point, and the pictures and the field stay as they are for
        // another try.
        return;
    }
    // The handle stands for this page in the controller's call; without a navigator an empty one
    // is passed. It is taken before the request starts, while the page is surely there.
    const PageHandle asking = navigator ? navigator->pageHandleOf(this) : PageHandle{};
    // The amount comes from the quote held at this moment, not from the text of the rows. The call
    // does not wait for the answer; the spinner appears when a changed signal finds isSending()
    // true.
    fireAndForget(m_controller->refundRequest(m_args.orderId, m_args.orderLineId, quote->refund_amount, reason, asking),
                  "Ask for a refund");
}

void RefundBottomSheet::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Sets every text the page itself holds. The constructor uses it for the first fill and
// changeEvent for a new language, so a text added to the page belongs here.
void RefundBottomSheet::retranslate()
{
    m_appBar->setTitle(getTranslated("refund_request"));
    m_reasonTitle->setText(getTranslated("refund_reason"));
    m_reasonTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_send->setButtonLabel(getTranslated("send_request"));
    // The amounts' titles and texts are drawn anew in the language.
    m_shownQuote.clear();
    // With no rows listed, redrawSummary cannot return early although the quote is the same. The
    // old row widgets are still in their layout and are cleared there.
    m_rows.clear();
    redraw();
}

#include "moc_refund_bottom_sheet.cpp"
