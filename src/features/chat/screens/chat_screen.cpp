/*
 * Shows one conversation and lets the customer answer it. The constructor settles the partner
 * type, builds the bar, the message pages, the notice, the composer and the emoji panel, draws
 * once and then starts the first load. From there the chat controller holds the shared state: its
 * change signal runs redraw(), which picks a page from state() and brings the messages and the
 * composer up to date. Sending goes the other way, from the text field to the controller, and
 * clears the field once the answer is good. Requests can outlive the page, so send() and the
 * composer's callbacks hold guarded pointers.
 */
#include "features/chat/screens/chat_screen.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/widgets/chat_composer_area.h"
#include "features/chat/widgets/chat_shimmer_widget.h"
#include "features/chat/widgets/conversation_view.h"
#include "features/chat/widgets/emoji_panel.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"
#include "helper/text_direction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

constexpr int kBarHeight = 56;
constexpr int kAvatar = 40;

// The card-coloured bar with a slight shadow under it.
class Bar final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), WidgetStyle::cardColor(this));
        QColor edge = WidgetStyle::isDark(this) ? QColor(0, 0, 0, 90) : QColor(15, 23, 42, 28);
        // A widget cannot paint outside its own rectangle, so the shadow takes the bar's last
        // three pixels: at a height of 56 it runs from y = 53 to 56. It starts from the same
        // colour at zero alpha, so that only the opacity changes on the way.
        QLinearGradient shadow(0, height() - 3, 0, height());
        shadow.setColorAt(0, QColor(edge.red(), edge.green(), edge.blue(), 0));
        shadow.setColorAt(1, edge);
        p.fillRect(QRect(0, height() - 3, width(), 3), shadow);
    }
};

// The partner's picture in a thin ring of the primary colour.
class Ring final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(WidgetStyle::primary(this), 1));
        p.setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on its path. The inset of half a pixel puts the path of a
        // 40-pixel ring from 0.5 to 39.5, so the stroke ends at the widget's edge and is not cut
        // off.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The call button: the call picture on a square of the primary colour at 12.5 %.
class CallButton final : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor square = WidgetStyle::primary(this);
        square.setAlphaF(underMouse() ? 0.2 : 0.125);
        p.setPen(Qt::NoPen);
        p.setBrush(square);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        const QSize box = iconSize();
        // Centres the icon by whole pixels: a 20-pixel icon on a 35-pixel button starts at 15 / 2
        // = 7 and leaves 8 on the far side.
        icon().paint(&p, QRect((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height()));
    }
};

// The light yellow strip over the top of the messages.
class Notice final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFE, 0xF7, 0xD1));
    }
};

// Gives null when no store is registered, rather than asking the locator for something it does not
// hold.
std::shared_ptr<SettingsStore> settings()
{
    return sl.isRegistered<SettingsStore>() ? sl.get<SettingsStore>() : nullptr;
}

} // namespace

ChatScreen::ChatScreen(const ChatArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_chats(runController<ChatController>())
{
    setObjectName(QStringLiteral("ChatScreen"));
    // What the page was opened with, readable by whoever holds only the page.
    setProperty("partnerId", m_args.id);
    setProperty("name", m_args.name);
    setProperty("isCallButtonExist", m_args.isCallButtonExist);
    setProperty("image", m_args.image);
    setProperty("phone", m_args.phone);
    setProperty("shopClose", m_args.shopClose);
    // An invalid QVariant stands for "no type given"; a plain 0 would read as a delivery man.
    setProperty("userType", m_args.userType ? QVariant(*m_args.userType) : QVariant());
    const int type = m_args.userType ? *m_args.userType : (m_chats ? m_chats->userTypeIndex : 0);
    // The type from the arguments wins, then the controller's current one, then 0. Any value but 0
    // counts as a seller, so a 7 becomes 1 and later code has two cases to deal with.
    m_partnerType = type == 0 ? 0 : 1;
    // Made before the app bar, because buildAppBar() places this object's button in its row.
    m_pull = new PullToRefresh(this, [this] { return refresh(); });

    QWidget *bar = buildAppBar();

    m_messageArea = new QWidget;
    m_messageArea->setObjectName(QStringLiteral("chatMessageArea"));
    m_stack = new QStackedWidget(m_messageArea);
    m_shimmer = new ChatShimmerWidget;
    m_stack->addWidget(m_shimmer);
    m_empty = new NoInternetOrDataScreenWidget();
    m_stack->addWidget(m_empty);
    m_view = new ConversationView(m_chats, m_partnerType);
    m_stack->addWidget(m_view);
    auto *areaLayout = new QVBoxLayout(m_messageArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_stack);

    // A child of the message area but in none of its layouts: it floats over the messages, and
    // placeNotice() has to give it its size and place.
    m_notice = new Notice(m_messageArea);
    m_notice->setObjectName(QStringLiteral("shopClosedNotice"));
    m_noticeText = new QLabel;
    m_noticeText->setObjectName(QStringLiteral("shopClosedText"));
    m_noticeText->setWordWrap(true);
    m_noticeText->setTextFormat(Qt::PlainText);
    m_noticeText->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));
    // The strip is painted the same light yellow in every theme, so its text needs a fixed dark
    // colour; the palette's own could be light on a dark theme.
    QPalette dark = m_noticeText->palette();
    dark.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    m_noticeText->setPalette(dark);
    m_closeNotice = new QToolButton;
    m_closeNotice->setObjectName(QStringLiteral("closeShopClosedNotice"));
    m_closeNotice->setAutoRaise(true);
    m_closeNotice->setFixedSize(38, 38);
    m_closeNotice->setIconSize(QSize(35, 35));
    m_closeNotice->setIcon(MaterialIcons::icon(QStringLiteral("cancel"), WidgetStyle::hintColor(this), 35));
    m_closeNotice->setCursor(Qt::PointingHandCursor);
    connect(m_closeNotice, &QToolButton::clicked, this, &ChatScreen::clickedOnClose);
    auto *noticeRow = new QHBoxLayout(m_notice);
    noticeRow->setContentsMargins(14, 8, 8, 8);
    noticeRow->setSpacing(10);
    noticeRow->addWidget(m_noticeText, 1);
    noticeRow->addWidget(m_closeNotice, 0, Qt::AlignVCenter);

    // The actions are handed to another widget and may be called late, so they hold a QPointer,
    // which turns null when the page is deleted, instead of a bare this.
    QPointer<ChatScreen> self(this);
    ChatComposer::Actions actions;
    actions.send = [self] {
        if (self)
            fireAndForget(self->send(), "Send a chat message");
    };
    actions.pickImages = [self] {
        if (self && self->m_chats)
            self->m_chats->pickMultipleImage(false);
    };
    actions.pickFiles = [self] {
        if (self && self->m_chats)
            self->m_chats->pickOtherFile(false);
    };
    actions.emoji = [self] {
        if (self)
            self->toggleEmoji();
    };
    actions.fieldTapped = [self] {
        if (self)
            self->hideEmoji();
    };
    m_composerArea = new ChatComposerArea(m_chats, std::move(actions));
    m_emoji = new EmojiPanel(settings());
    // composer() reads m_composerArea, so the area has to exist before the panel can be given its
    // field.
    m_emoji->setTarget(composer()->field());
    m_emoji->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_messageArea, 1);
    column->addWidget(m_composerArea);
    column->addWidget(m_emoji);

    m_pull->attach(m_view);
    m_pull->setIndicatorPlace(m_messageArea, 8);
    if (m_chats)
        connect(m_chats, &ChangeNotifier::changed, this, &ChatScreen::redraw);
    retranslate();
    redraw();
    // Last on purpose: a QCoro task runs at once up to its first suspension, so by now the page
    // must be built, connected and drawn.
    fireAndForget(loadDaa(), "Load a conversation");
}

QWidget *ChatScreen::buildAppBar()
{
    auto *bar = new Bar;
    bar->setObjectName(QStringLiteral("chatAppBar"));
    bar->setFixedHeight(kBarHeight);
    m_back = new QToolButton;
    m_back->setObjectName(QStringLiteral("appBarBack"));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(40, 40);
    m_back->setIconSize(QSize(20, 20));
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, &ChatScreen::goBack);

    auto *ring = new Ring;
    ring->setFixedSize(kAvatar, kAvatar);
    // The picture is 40 - 4 = 36 pixels wide with a radius of 18, which makes it a circle. Placed
    // at (2, 2), it leaves two pixels on each side for the ring, which has no layout to do this.
    m_avatar = new CustomImageWidget(m_args.image, {.height = kAvatar - 4, .width = kAvatar - 4, .radius = (kAvatar - 4) / 2.0},
                                     ring);
    m_avatar->setObjectName(QStringLiteral("chatPartnerPicture"));
    m_avatar->setGeometry(2, 2, kAvatar - 4, kAvatar - 4);

    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("chatPartnerName"));
    m_name->setText(m_args.name);
    m_name->setFont(WidgetStyle::font(16, QFont::Medium));

    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 0, 12, 0);
    row->setSpacing(8);
    row->addWidget(m_back);
    row->addWidget(ring);
    row->addWidget(m_name, 1);
    row->addWidget(m_pull->button());
    m_pull->button()->show();
    // Without a call button m_call stays null, which is why retranslate() tests it before use.
    if (m_args.isCallButtonExist) {
        m_call = new CallButton;
        m_call->setObjectName(QStringLiteral("chatCall"));
        // Has Qt repaint the button when the pointer enters or leaves; paintEvent() relies on that
        // to change the square's opacity.
        m_call->setAttribute(Qt::WA_Hover);
        m_call->setFixedSize(35, 35);
        m_call->setIconSize(QSize(20, 20));
        m_call->setCursor(Qt::PointingHandCursor);
        m_call->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/call_icon.png"), QSize(20, 20),
                                                   WidgetStyle::primary(this), ImageFit::contain, devicePixelRatioF())));
        connect(m_call, &QToolButton::clicked, this, &ChatScreen::call);
        row->addWidget(m_call);
    }
    return bar;
}

ChatComposer *ChatScreen::composer() const { return m_composerArea->composer(); }

// No controller or no model yet means loading. Once a model is there, a missing list, an empty
// list or an empty allMessages all mean empty, so the message page shows when both hold something.
ChatScreen::State ChatScreen::state() const
{
    if (!m_chats || !m_chats->messageModel)
        return State::loading;
    const auto &messages = m_chats->messageModel->message;
    return !messages || messages->empty() || m_chats->allMessages.isEmpty() ? State::empty : State::messages;
}

void ChatScreen::redraw()
{
    const State now = state();
    switch (now) {
    case State::loading: m_stack->setCurrentWidget(m_shimmer); break;
    case State::empty: m_stack->setCurrentWidget(m_empty); break;
    case State::messages: m_stack->setCurrentWidget(m_view); break;
    }
    // The view and the composer are updated whichever page is up, so the view already matches the
    // controller when its page comes to the front.
    m_view->rebuild();
    m_composerArea->redraw();
    placeNotice();
}

void ChatScreen::placeNotice()
{
    const bool shown = m_args.shopClose && !m_noticeDismissed;
    m_notice->setVisible(shown);
    if (!shown)
        return;
    // The text wraps, so the height depends on the width: a narrower window gives more lines and a
    // taller strip. The result is at least 50; a layout that asks for 72 keeps its 72.
    const int width = m_messageArea->width();
    const int height = m_notice->layout()->hasHeightForWidth() ? m_notice->layout()->heightForWidth(width)
                                                                : m_notice->sizeHint().height();
    m_notice->setGeometry(0, 0, width, std::max(height, 50));
    m_notice->raise();
}

QCoro::Task<> ChatScreen::loadDaa()
{
    QPointer<ChatController> chats(m_chats);
    if (!chats)
        co_return;
    // Page 1 with true drops the conversation held before, which may be another partner's;
    // refresh() passes false and keeps it.
    co_await chats->getMessageList(m_args.id, 1, true, m_partnerType);
}

QCoro::Task<> ChatScreen::refresh()
{
    // Started, not awaited; what shows stays until the answer is read, so a failed
    // reload leaves the conversation on the screen.
    if (m_chats)
        fireAndForget(m_chats->getMessageList(m_args.id, 1, false, m_partnerType), "Reload a conversation");
    // The task given to the pull gesture therefore ends before the answer is in. New messages
    // reach the page later, through the controller's signal and redraw().
    co_return;
}

QCoro::Task<> ChatScreen::send()
{
    // The page or the controller may be deleted while the upload is awaited. After the co_await,
    // self is tested before any member or the field is touched.
    QPointer<ChatScreen> self(this);
    QPointer<ChatController> chats(m_chats);
    // m_sending stops a second send from this page while one is under way; isSending is the
    // controller's own mark. Either one makes the call end without a message.
    if (!chats || m_sending || chats->isSending)
        co_return;
    QPlainTextEdit *field = composer()->field();
    const QString text = field->toPlainText();
    const qsizetype images = chats->pickedImages.size();
    const qsizetype files = chats->pickedFiles ? chats->pickedFiles->size() : 0;
    // Pictures and documents are counted apart: with a limit of 5, five of each pass together,
    // while six pictures alone are refused. Text may be missing as long as something is attached.
    const bool tooMany = images > ChatController::maxAttachments || files > ChatController::maxAttachments;
    if ((text.isEmpty() && images == 0 && files == 0) || tooMany) {
        showCustomSnackBar(getTranslated(tooMany ? "can_not_select_more_than_5_files" : "write_somethings"));
        co_return;
    }
    ChatRecords::MessageBody body;
    body.id = m_args.id;
    body.message = text;
    m_sending = true;
    MultipartResponse response = co_await chats->sendMessage(body, m_partnerType);
    if (!self)
        co_return;
    // Released before the answer is looked at, so that after a failed upload the customer can send
    // again with the text still in the field.
    m_sending = false;
    // Only a message the shop took leaves the field; what was typed meanwhile stays.
    if (response.answered() && response.statusCode == 200) {
        // If "Hello" was sent and the field now reads "Hello there", " there" stays. If the start
        // was edited, nothing is removed. For a message of pictures alone the sent text is empty,
        // so text typed meanwhile is put back whole.
        const QString now = field->toPlainText();
        if (now == text)
            field->clear();
        else if (now.startsWith(text))
            field->setPlainText(now.mid(text.size()));
    }
}

void ChatScreen::toggleEmoji()
{
    m_emojiShown = !m_emojiShown;
    m_emoji->setVisible(m_emojiShown);
    if (m_emojiShown) {
        // The panel takes the keyboard from the field.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        m_emoji->showPage(m_emoji->currentPage());
    }
}

// Also runs on a tap into the text field, where the panel is mostly closed already; the early
// return makes that a no-op.
void ChatScreen::hideEmoji()
{
    if (!m_emojiShown)
        return;
    m_emojiShown = false;
    m_emoji->hide();
}

// The mark is not taken back, so later redraws and resizes keep the notice hidden for as long as
// this page lives. A new page starts with it shown again.
void ChatScreen::clickedOnClose()
{
    m_noticeDismissed = true;
    placeNotice();
}

void ChatScreen::call()
{
    const QUrl link = UrlOpener::telephone(m_args.phone);
    // The number may be refused by the system, so the message names the link. It is wrapped to
    // read left to right, so that a right-to-left sentence does not reorder it.
    if (!UrlOpener::open(link))
        showCustomSnackBar(getTranslated("could_not_launch") + QLatin1Char(' ') + TextDirection::leftToRight(link.toString()));
}

// True means the step back has been used up. With the emoji panel open, the first step closes the
// panel and the next one leaves the page.
bool ChatScreen::handleBack()
{
    if (m_emojiShown) {
        hideEmoji();
        return true;
    }
    // Alone on its navigator there is nothing to go back to: the dashboard is.
    return StartRoutes::openDashBoardIfAlone(this);
}

// The arrow in the bar closes the panel and leaves in one tap: with the panel hidden first,
// handleBack() no longer stops at it and goes on to the dashboard check.
void ChatScreen::goBack()
{
    if (m_emojiShown)
        hideEmoji();
    if (handleBack())
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pop();
}

void ChatScreen::retranslate()
{
    // The arrow is made anew here because it depends on the text colour and on the layout
    // direction, not on the language alone.
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), WidgetStyle::textColor(this), 20,
                                        layoutDirection()));
    m_back->setToolTip(getTranslated("back"));
    if (m_call)
        m_call->setToolTip(getTranslated("call"));
    m_noticeText->setText(getTranslated("shop_close_message"));
    m_closeNotice->setToolTip(getTranslated("close"));
}

void ChatScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // These three events cover what retranslate() reads: the language for the texts, the direction
    // and the palette for the arrow.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange
        || event->type() == QEvent::PaletteChange)
        retranslate();
}

void ChatScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt lays out the children after this handler returns, so the message area still has its old
    // width here. The queued call runs later and measures the new one; Qt drops it if the page is
    // deleted first.
    QMetaObject::invokeMethod(this, &ChatScreen::placeNotice, Qt::QueuedConnection);
}

#include "moc_chat_screen.cpp"
