/*
 * Draws one support ticket's conversation from the controller's data and sends replies through it.
 * A changed signal from the controller leads to redraw(), which reads the sending flag, the picked
 * pictures and this ticket's replies and builds the widgets anew from them. Actions run the other
 * way: the attach and remove buttons call the controller and leave the drawing to its signal, and
 * send() starts a coroutine that may outlive the screen. The replies are asked for once, in the
 * constructor, after the signal is connected.
 */
#include "features/support/screens/support_conversation_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/widgets/support_ticket_reply_widget.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing session counts as signed out.
bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

// A picked picture waiting to go: 80 × 80 with rounded corners.
class Preview final : public QWidget
{
public:
    // The picture is loaded here, once. A file that cannot be read leaves a null pixmap, and
    // paintEvent() then shows the plain background alone.
    explicit Preview(const QString &path, QWidget *parent = nullptr) : QWidget(parent), m_picture(path)
    {
        setObjectName(QStringLiteral("replyPreview"));
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        // Set before anything is drawn, so the background and the picture both get the rounded
        // corners.
        painter.setClipPath(clip);
        painter.fillRect(rect(), WidgetStyle::hintColor(this).lighter(160));
        if (!m_picture.isNull()) {
            // Fills the square and cuts what sticks out, evenly on both sides: a 200 × 100 picture
            // becomes 160 × 80 and is drawn at x = (80 - 160) / 2 = -40.
            const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        }
    }

private:
    QPixmap m_picture;
};

// The composer's stadium-shaped card in the theme's highlight colour.
class ComposerCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(WidgetStyle::theme(this).highlightColor);
        // Half the height gives fully round ends, up to a limit of 50; the composer's card is 50
        // high, so its radius is 25.
        const qreal radius = qMin<qreal>(height() / 2.0, 50);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

} // namespace

// Members are initialised in the order the class declares them, so m_messageBox and m_previews
// must stay declared before the layouts built on them. m_scroll is set in the body and must exist
// before its scroll bar is connected.
SupportConversationScreen::SupportConversationScreen(const SupportTicketModel &ticket, QWidget *parent)
    : QWidget(parent), m_ticket(ticket), m_controller(runController<SupportTicketController>()),
      m_appBar(new CustomAppBar), m_area(new QStackedWidget), m_loading(new SpinnerWidget(nullptr, 36)),
      m_messageBox(new QWidget), m_messageLayout(new QVBoxLayout(m_messageBox)), m_previews(new QWidget),
      m_previewRow(new QHBoxLayout(m_previews)), m_field(new QLineEdit), m_attach(new QToolButton),
      m_send(new QToolButton), m_sending(new SpinnerWidget(nullptr, 24))
{
    setObjectName(QStringLiteral("SupportConversationScreen"));
    m_appBar->setTitle(ticket.subject.value_or(QString()));

    // The messages from the bottom up: a stretch above them keeps a short conversation
    // at the bottom, where the newest is.
    m_messageLayout->setContentsMargins(0, 5, 0, 5);
    m_messageLayout->setSpacing(0);
    m_messageLayout->addStretch(1);
    m_scroll = plainScrollArea(m_messageBox);
    m_scroll->setObjectName(QStringLiteral("supportMessages"));
    m_loading->setColor(WidgetStyle::primary(this));
    auto *loadingBox = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loadingBox);
    loadingLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    // Page 0 is the spinner and page 1 the messages; isShowingSpinner() and redraw() rely on these
    // numbers.
    m_area->addWidget(loadingBox);
    m_area->addWidget(m_scroll);
    // The newest message stays in view as the list grows (its pictures arriving).
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        // Off while the spinner page is up. The range also changes when the window is resized, not
        // just when a message comes.
        if (m_hadMessages)
            m_scroll->verticalScrollBar()->setValue(max);
    });

    m_previews->setObjectName(QStringLiteral("replyPreviews"));
    // Room for one row of previews: 80 for the picture and a margin of 5 above and below.
    m_previews->setFixedHeight(90);
    m_previewRow->setContentsMargins(10, 5, 10, 5);
    m_previewRow->setSpacing(5);

    // The composer.
    auto *card = new ComposerCard;
    card->setObjectName(QStringLiteral("replyComposer"));
    // The box around the card adds margins of 10 above and below, so the composer takes up 70 in
    // all.
    card->setFixedHeight(70 - 20);
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0xEE, 0xEE, 0xEE));
    card->setGraphicsEffect(shadow);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(10, 0, 10, 0);
    cardRow->setSpacing(4);
    m_field->setObjectName(QStringLiteral("replyField"));
    m_field->setFrame(false);
    m_field->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // Not a translation: the same hint in every language.
    m_field->setPlaceholderText(QStringLiteral("Type here..."));
    // Without its own background the field lets the colour painted by ComposerCard show through.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    QPalette hintPalette = m_field->palette();
    hintPalette.setColor(QPalette::PlaceholderText, QColor(0x9E, 0x9E, 0x9E));
    m_field->setPalette(hintPalette);
    // Only the send control sends: the field is one line, and Enter, which adds a line in
    // a chat's message, is no way to send a reply by mistake.
    m_attach->setObjectName(QStringLiteral("replyAttach"));
    m_attach->setAutoRaise(true);
    m_attach->setCursor(Qt::PointingHandCursor);
    m_attach->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/attachment.png"))));
    m_attach->setIconSize(QSize(20, 20));
    m_attach->setFixedSize(36, 36);
    // The strip is not touched here: redrawPreviews() follows the controller's pickedImages.
    connect(m_attach, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->pickMultipleImage(false);
    });
    m_send->setObjectName(QStringLiteral("replySend"));
    m_send->setAutoRaise(true);
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setIcon(MaterialIcons::icon(QStringLiteral("send"), WidgetStyle::primary(this), 24));
    m_send->setIconSize(QSize(24, 24));
    m_send->setFixedSize(36, 36);
    connect(m_send, &QToolButton::clicked, this, &SupportConversationScreen::send);
    m_sending->setColor(WidgetStyle::primary(this));
    cardRow->addWidget(m_field, 1);
    cardRow->addWidget(m_attach);
    cardRow->addWidget(m_send);
    // The send button and this spinner share the end of the row; redraw() shows one and hides the
    // other.
    cardRow->addWidget(m_sending);
    auto *composer = new QWidget;
    auto *composerRow = new QVBoxLayout(composer);
    composerRow->setContentsMargins(10, 10, 10, 10);
    composerRow->addWidget(card);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    page->addWidget(m_area, 1);
    page->addWidget(m_previews);
    page->addWidget(composer);

    // Connected before the request below, so no change it signals is missed. The widgets must all
    // exist by now, since such a signal may run redraw() straight away.
    if (m_controller)
        connect(m_controller, &ChangeNotifier::changed, this, &SupportConversationScreen::redraw);
    // A ticket without an id cannot be asked for, and redraw() keeps the spinner for it.
    if (m_controller && signedIn() && ticket.id)
        fireAndForget(m_controller->getSupportTicketReplyList(*ticket.id), "Load a ticket's messages");
    m_attach->setAccessibleName(getTranslated("support_attach_picture"));
    m_send->setAccessibleName(getTranslated("support_send_reply"));
    // The first drawing waits for no signal, so replies the controller already holds show at once.
    redraw();
}

bool SupportConversationScreen::isShowingSpinner() const { return m_area->currentIndex() == 0; }

// Gives the current message widgets in the order they were created, which is oldest first.
// redraw() also uses it to find the ones to take away.
QList<SupportTicketReplyWidget *> SupportConversationScreen::messages() const
{
    // Messages on their way out are hidden until they go.
    QList<SupportTicketReplyWidget *> shown;
    for (SupportTicketReplyWidget *message :
         m_messageBox->findChildren<SupportTicketReplyWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!message->property("leaving").toBool())
            shown << message;
    return shown;
}

// Searches by object name at any depth, because each button is a child of its preview and not of
// the strip itself.
QList<QToolButton *> SupportConversationScreen::previewRemoveButtons() const
{
    return m_previews->findChildren<QToolButton *>(QStringLiteral("removePreview"));
}

void SupportConversationScreen::redraw()
{
    if (!m_controller)
        return;
    const bool sending = m_controller->isLoading;
    m_send->setVisible(!sending);
    m_sending->setVisible(sending);
    m_field->setReadOnly(sending);
    // Done before the replies are looked at, so the previews are right even while the spinner page
    // is up.
    redrawPreviews();

    // No list means not loaded yet and gives the spinner; an empty list is an answer and gives an
    // empty message page. The replies are held by value, so the loop below does not lean on the
    // controller's own list.
    const std::optional<std::vector<SupportReplyModel>> replies =
        m_ticket.id ? m_controller->supportReplyListOf(*m_ticket.id) : std::nullopt;
    if (!replies) {
        m_area->setCurrentIndex(0);
        m_hadMessages = false;
        return;
    }
    for (SupportTicketReplyWidget *message : messages()) {
        message->hide();
        // deleteLater() waits for the event loop, so a second redraw() may come while these
        // widgets still exist. The mark keeps messages() from returning them again, and being
        // hidden they take no room in the layout.
        message->setProperty("leaving", true);
        message->deleteLater();
    }
    // Read newest first; laid out from the bottom up, so the oldest stands at the top.
    for (auto it = replies->rbegin(); it != replies->rend(); ++it) {
        const bool isMe = !it->isFromStaff();
        auto *widget = new SupportTicketReplyWidget(isMe, SupportTicketReplyWidget::dateTextOf(*it), it->shownText(),
                                                    *it, m_messageBox);
        // Added after the stretch: replies C, B, A, with C the newest, are walked backwards and
        // end up as A, B, C with C at the bottom.
        m_messageLayout->addWidget(widget);
    }
    m_area->setCurrentIndex(1);
    // From here on a change of range scrolls too; scrollToNewest() also covers a rebuild that
    // leaves the range as it was.
    m_hadMessages = true;
    scrollToNewest();
}

void SupportConversationScreen::redrawPreviews()
{
    const QStringList picked = m_controller ? m_controller->pickedImages : QStringList();
    // Comes before the early return: at the first drawing with nothing picked both lists are
    // empty, and the strip must still be hidden.
    m_previews->setVisible(!picked.isEmpty());
    // The controller signals for other reasons as well, and a rebuild would load each picture from
    // its path again.
    if (picked == m_shownPreviews)
        return;
    m_shownPreviews = picked;
    LayoutItems::clear(m_previewRow);
    for (int i = 0; i < picked.size(); ++i) {
        auto *preview = new Preview(picked[i]);
        auto *remove = new QToolButton(preview);
        remove->setObjectName(QStringLiteral("removePreview"));
        remove->setAutoRaise(true);
        remove->setFixedSize(22, 22);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setIcon(MaterialIcons::icon(QStringLiteral("highlight_off"), QColor(0xE5, 0x39, 0x35), 20));
        remove->setAccessibleName(getTranslated("support_remove_picture"));
        // Placed by hand, as the preview has no layout: x = 80 - 22 - 5 = 53 from left to right,
        // and 5 from right to left.
        remove->move(layoutDirection() == Qt::RightToLeft ? 5 : preview->width() - remove->width() - 5, 5);
        // The index is fixed when the button is made and holds because a changed list rebuilds the
        // whole strip. Once the first of three pictures is gone, the other two get buttons for 0
        // and 1.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (m_controller)
                m_controller->pickMultipleImage(true, i);
        });
        m_previewRow->addWidget(preview);
    }
    // Takes the spare width, so the previews gather at the start of the row.
    m_previewRow->addStretch(1);
}

void SupportConversationScreen::scrollToNewest()
{
    QPointer<SupportConversationScreen> self(this);
    // The new messages are not laid out yet and the scroll bar's maximum is still the old one; a
    // zero timer reads it on a later turn of the event loop.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_scroll->verticalScrollBar()->setValue(self->m_scroll->verticalScrollBar()->maximum());
    });
}

void SupportConversationScreen::send()
{
    // A reply already on its way blocks another one, also when send() is called from outside and
    // not by the button.
    if (!m_controller || m_controller->isLoading || !m_ticket.id)
        return;
    // Untrimmed: a text of blanks is sent; nothing at all sends nothing.
    const QString text = m_field->text();
    if (text.isEmpty() && m_controller->pickedImages.isEmpty())
        return;
    // The lambda captures nothing on purpose: it is a temporary that is gone once the coroutine
    // first suspends, while parameters are copied into the coroutine and last until it ends.
    fireAndForget(
        [](QPointer<SupportConversationScreen> self, QPointer<SupportTicketController> controller, qint64 id,
           QString message) -> QCoro::Task<> {
            if (!controller)
                co_return;
            // The screen may be closed during this wait, so self is checked again before the field
            // is touched.
            MultipartResponse response = co_await controller->sendReply(id, message);
            // The text goes only once the reply is accepted, and only if it is still
            // what was sent.
            if (self && response.answered() && response.statusCode == 200 && self->m_field->text() == message)
                self->m_field->clear();
        }(this, m_controller, *m_ticket.id, text),
        "Send a ticket reply");
}

// The title needs no update here, being the ticket's own subject.
void SupportConversationScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_attach->setAccessibleName(getTranslated("support_attach_picture"));
        m_send->setAccessibleName(getTranslated("support_send_reply"));
    }
}

#include "moc_support_conversation_screen.cpp"
