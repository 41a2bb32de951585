/*
 * Shows one ticket as a card that can slide aside over a pane with a close action. Mouse events
 * reach m_swipe through an event filter on the card, while the wheel, the keys and the hover
 * button go through openPane() and closePane(). placeParts() turns the state of m_swipe into the
 * positions of card, pane and hover button. The row changes no ticket itself: it emits
 * openRequested or closeRequested and leaves the work to the listener. Colours, fonts and
 * translated words are set apart from the ticket's own texts, so that they can be renewed later.
 */
#include "features/support/widgets/support_ticket_widget.h"

#include "common/basewidget/widget_style.h"
#include "common/basewidget/wrapping_label.h"
#include "helper/date_converter.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Space to the left, to the right and above the card. There is none below it, which placeParts()
// and heightForWidth() must agree on.
constexpr int kMargin = 10;
constexpr int kDragStart = 6;
// A notch of the wheel sideways is 120.
constexpr int kWheelToSlide = 60;

// Ticket texts are shown literally, even if they contain markup. Mouse events pass through the
// label to the card, where the event filter picks them up.
QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The card: the ticket's frame over the card colour, so that the pane behind it only
// shows where the card has slid away.
class TicketCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withAlpha(WidgetStyle::primary(this), 0.25), 0.5));
        painter.setBrush(WidgetStyle::cardColor(this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // The row takes the keyboard focus, not the card, so the card asks its parent whether to
        // draw the ring.
        if (parentWidget() && parentWidget()->hasFocus()) {
            painter.setPen(QPen(WidgetStyle::primary(this), 1.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        }
    }
};

} // namespace

// m_swipe is the last member of the class, so card and pane exist before its callbacks can use
// them. Keep that order when adding members.
SupportTicketWidget::SupportTicketWidget(const SupportTicketModel &ticket, QWidget *parent)
    : QWidget(parent), m_ticket(ticket), m_iconPath(iconFor(ticket.type)), m_card(new TicketCard(this)),
      m_pane(new QWidget(this)), m_icon(new QLabel(m_card)), m_type(plainLabel(m_card)), m_status(plainLabel(m_card)),
      m_topic(plainLabel(m_card)), m_subject(new WrappingLabel({}, m_card)), m_priorityTitle(plainLabel(m_card)),
      m_priority(plainLabel(m_card)), m_time(plainLabel(m_card)),
      // A closed ticket's sliver never shows: it holds nothing to reach.
      m_swipe(this, {.dragStart = kDragStart}, [this] { return offersClose() ? paneWidth() : 0; },
              [this] { placeParts(); },
              [this](QPoint at) {
                  // Only a point within the card opens the ticket, and a ticket without an id
                  // stays silent.
                  if (opens() && m_card->rect().contains(at))
                      Q_EMIT openRequested();
              })
{
    setObjectName(QStringLiteral("supportTicketRow"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(opens() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The subject may wrap, so the row's height depends on its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // This label is not made by plainLabel(), so it has to let the mouse through to the card by
    // itself.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->setFixedSize(15, 15);
    m_icon->setPixmap(QPixmap(WidgetStyle::assetPath(m_iconPath))
                          .scaled(15, 15, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_type->setText(ticket.type.value_or(QString()));
    m_type->setObjectName(QStringLiteral("ticketType"));
    m_status->setObjectName(QStringLiteral("ticketStatus"));
    m_status->setContentsMargins(8, 3, 8, 3);
    // Beside its "Topic :" label while it fits on the line; longer, it wraps in the rest
    // of the line, under itself, in its own direction.
    m_subject->setText(ticket.subject.value_or(QString()));
    m_subject->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subject->setObjectName(QStringLiteral("ticketSubject"));
    m_priority->setText(toCapitalized(ticket.priority.value_or(QString())));
    m_priority->setObjectName(QStringLiteral("ticketPriority"));
    m_time->setText(timeText(ticket.created_at));
    m_time->setObjectName(QStringLiteral("ticketTime"));

    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(m_icon);
    // The stretch gives the type the spare width and pushes the status badge to the end of the
    // line.
    first->addWidget(m_type, 1);
    first->addWidget(m_status);
    auto *second = new QHBoxLayout;
    second->setSpacing(0);
    // Top alignment keeps the topic label level with the first line of a subject that wraps.
    second->addWidget(m_topic, 0, Qt::AlignTop);
    second->addWidget(m_subject, 0, Qt::AlignTop);
    second->addStretch(1);
    auto *third = new QHBoxLayout;
    third->setSpacing(0);
    third->addWidget(m_priorityTitle);
    third->addWidget(m_priority);
    third->addStretch(1);
    third->addWidget(m_time);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    column->addLayout(first);
    column->addSpacing(10);
    column->addLayout(second);
    column->addSpacing(8);
    column->addLayout(third);

    // The pane behind the card's end: the close action, or nothing for a closed ticket.
    m_pane->setObjectName(QStringLiteral("ticketClosePane"));
    // The pane was created after the card and would otherwise lie on top of it.
    m_pane->lower();
    // Both buttons exist only for a ticket that can be closed here. Other methods must check the
    // two pointers for null before using them.
    if (offersClose()) {
        m_closeAction = new QToolButton(m_pane);
        m_closeAction->setObjectName(QStringLiteral("ticketCloseAction"));
        m_closeAction->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_closeAction->setCursor(Qt::PointingHandCursor);
        m_closeAction->setAutoRaise(true);
        auto *paneLayout = new QHBoxLayout(m_pane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        paneLayout->addWidget(m_closeAction);
        connect(m_closeAction, &QToolButton::clicked, this, &SupportTicketWidget::activateClose);

        m_hoverButton = new QToolButton(m_card);
        m_hoverButton->setObjectName(QStringLiteral("ticketActionsButton"));
        m_hoverButton->setAutoRaise(true);
        m_hoverButton->setFixedSize(24, 24);
        m_hoverButton->setCursor(Qt::PointingHandCursor);
        m_hoverButton->hide();
        connect(m_hoverButton, &QToolButton::clicked, this, [this] { isPaneOpen() ? closePane() : openPane(); });
    }
    m_card->installEventFilter(this);
    // Without tracking, move events reach the filter only while a button is held, that is, during
    // a drag.
    m_card->setMouseTracking(false);

    applyStyle();
    retranslate();
}

// "Website problem" matches in any mix of capitals, the other two names only as written. A missing
// or unknown type gets the info picture.
QString SupportTicketWidget::iconFor(const std::optional<QString> &type)
{
    const QString value = type.value_or(QString());
    if (value.toLower() == QLatin1String("website problem"))
        return QStringLiteral("assets/images/website_problem.png");
    if (value == QLatin1String("Complaint"))
        return QStringLiteral("assets/images/complaint.png");
    if (value == QLatin1String("Partner request"))
        return QStringLiteral("assets/images/partner_request.png");
    return QStringLiteral("assets/images/info_query.png");
}

// Everything but "pending" and "open", a missing status included, is shown as closed.
QString SupportTicketWidget::statusKey(const std::optional<QString> &status)
{
    if (status == QStringLiteral("pending"))
        return QStringLiteral("pending");
    if (status == QStringLiteral("open"))
        return QStringLiteral("open");
    return QStringLiteral("closed");
}

// Follows the same three groups as statusKey(), so badge text and colour agree; change them
// together.
QColor SupportTicketWidget::statusColor(const std::optional<QString> &status, const QWidget *widget)
{
    if (status == QStringLiteral("open"))
        return ColorResources::getGreen();
    if (status == QStringLiteral("pending"))
        return WidgetStyle::primary(widget);
    return WidgetStyle::errorColor(widget);
}

// A value that is not listed, such as "Medium", and a missing one end at the green accent.
QColor SupportTicketWidget::priorityColor(const std::optional<QString> &priority, const QWidget *widget)
{
    const QString value = priority.value_or(QString());
    if (value == QLatin1String("High"))
        return QColor(0xFF, 0xC1, 0x07); // amber
    if (value == QLatin1String("Urgent"))
        return WidgetStyle::errorColor(widget);
    if (value == QLatin1String("Low") || value == QLatin1String("low"))
        return WidgetStyle::primary(widget);
    return QColor(0x00, 0xE6, 0x76); // green accent
}

QString SupportTicketWidget::timeText(const std::optional<QString> &createdAt)
{
    if (!createdAt)
        return {};
    return DateConverter::supportTicketDateFormat(DateConverter::parseIso8601(*createdAt));
}

// The status compared here is the ticket's raw "close", not the badge's translation key "closed".
bool SupportTicketWidget::offersClose() const
{
    return m_ticket.id.has_value() && m_ticket.status != QStringLiteral("close");
}

int SupportTicketWidget::paneWidth() const
{
    // A row 420 wide leaves 400 between the margins: the pane takes 100 with a close action and 4
    // without. The sliver is never narrower than 1.
    const int rowWidth = qMax(0, width() - 2 * kMargin);
    return offersClose() ? rowWidth / 4 : qMax(1, rowWidth / 100);
}

void SupportTicketWidget::openPane() { m_swipe.open(); }

void SupportTicketWidget::closePane() { m_swipe.close(); }

// The card slides back first, whatever the listener then does with the request.
void SupportTicketWidget::activateClose()
{
    closePane();
    if (offersClose())
        Q_EMIT closeRequested();
}

// A ticket with an id keeps the open entry even when it is closed; without an id the menu is
// empty. The menu is a child of the row, but the caller must show it and dispose of it.
QMenu *SupportTicketWidget::makeContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ticketMenu"));
    if (opens())
        menu->addAction(getTranslated("support_ticket"), this, &SupportTicketWidget::openRequested);
    if (offersClose())
        menu->addAction(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::errorColor(this), 16),
                        getTranslated("close"), this, &SupportTicketWidget::activateClose);
    return menu;
}

int SupportTicketWidget::heightForWidth(int width) const
{
    // The top margin plus what the card's layout needs between the side margins. At a width of 360
    // the layout is asked for 340; if it needs 80, the row is 90 high.
    return kMargin + m_card->layout()->totalHeightForWidth(qMax(0, width - 2 * kMargin));
}

QSize SupportTicketWidget::sizeHint() const
{
    // A height can only be told for a width, so 360 stands in while the row has none.
    const int width = this->width() > 0 ? this->width() : 360;
    return {width, heightForWidth(width)};
}

void SupportTicketWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pane's width follows the row's: an open pane stays open at its new width.
    m_swipe.followLimit();
    // Placed after followLimit(), so that the card's shift already fits the new width.
    placeParts();
}

// Runs on resize, on a change of direction and as a callback of m_swipe, so it works everything
// out from the current state and can be repeated freely.
void SupportTicketWidget::placeParts()
{
    const QRect row = rect().adjusted(kMargin, kMargin, -kMargin, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int pane = paneWidth();
    // QRect::right() is the last pixel inside, hence the + 1. In a row 420 wide it is 409, so a
    // pane of 100 starts at 310 and ends with the row. Right to left, the pane starts at the left
    // margin.
    m_pane->setGeometry(rtl ? QRect(row.left(), row.top(), pane, row.height())
                            : QRect(row.right() - pane + 1, row.top(), pane, row.height()));
    // Hidden while the card covers it, the pane's button cannot be reached with Tab.
    m_pane->setVisible(m_swipe.reveal() > 0);
    m_card->setGeometry(row.translated(m_swipe.faceShift(), 0));
    if (m_hoverButton) {
        // The button sits 4 from the card's end edge: at 372 in a card 400 wide, or at 4 when
        // right to left.
        const int x = rtl ? 4 : m_card->width() - m_hoverButton->width() - 4;
        m_hoverButton->move(x, (m_card->height() - m_hoverButton->height()) / 2);
        m_hoverButton->raise();
    }
    // The tint behind the card is painted by the row itself, so moving the children has to be
    // followed by a repaint.
    update();
}

void SupportTicketWidget::paintEvent(QPaintEvent *)
{
    if (m_swipe.reveal() <= 0)
        return;
    QPainter painter(this);
    painter.fillRect(m_pane->geometry(), withAlpha(WidgetStyle::errorColor(this), 0.05));
}

void SupportTicketWidget::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Mostly vertical turns, and ties, are ignored so that they travel on to the parent, such as a
    // list that scrolls.
    if (qAbs(delta.x()) <= qAbs(delta.y())) {
        event->ignore();
        return;
    }
    // A sideways swipe towards the start side (negative on a left-to-right page) pulls
    // the card that way.
    m_wheel += m_swipe.towardsOpen(delta.x());
    // Small steps add up: three of 20 towards the open side reach 60 and open the pane, while a
    // full notch does so at once. Resetting the sum makes the next slide need the whole distance
    // again.
    if (m_wheel >= kWheelToSlide) {
        openPane();
        m_wheel = 0;
    } else if (m_wheel <= -kWheelToSlide) {
        closePane();
        m_wheel = 0;
    }
    event->accept();
}

void SupportTicketWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    // popup() returns at once, so the menu must delete itself; otherwise each one would stay as a
    // child until the row goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void SupportTicketWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With the pane open these keys mean its close action, otherwise they open the ticket. The
        // key counts as handled even if neither applies.
        if (isPaneOpen())
            activateClose();
        else if (opens())
            Q_EMIT openRequested();
        return;
    case Qt::Key_Escape:
        // Escape is used up only while some of the pane shows; otherwise it goes to the base
        // class, which passes it on to the parent.
        if (m_swipe.reveal() > 0) {
            closePane();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The arrow towards the start side slides the card open, the other one back.
        const int dx = event->key() == Qt::Key_Left ? -1 : 1;
        if (m_swipe.towardsOpen(dx) > 0)
            openPane();
        else
            closePane();
        return;
    }
    default: break;
    }
    QWidget::keyPressEvent(event);
}

// Moving from the row onto one of its children sends the row no leave event, so the button stays
// while the pointer is over the card.
void SupportTicketWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_hoverButton)
        m_hoverButton->show();
}

void SupportTicketWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_hoverButton)
        m_hoverButton->hide();
}

bool SupportTicketWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Events that the swipe helper takes stop here; the others reach the card as usual.
    if (watched == m_card && m_swipe.handleMouse(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SupportTicketWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle() sets style sheets on the children only, not on the row, so it does not set off
    // this handler again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
    else if (event->type() == QEvent::LayoutDirectionChange)
        placeParts();
}

void SupportTicketWidget::retranslate()
{
    // Only the fixed words are translated. Type, subject and priority keep the ticket's own text
    // from the constructor.
    m_status->setText(getTranslated(statusKey(m_ticket.status)));
    m_topic->setText(getTranslated("topic") + QStringLiteral(" : "));
    m_priorityTitle->setText(getTranslated("priority") + QStringLiteral(": "));
    if (m_closeAction)
        m_closeAction->setText(getTranslated("close"));
    if (m_hoverButton) {
        m_hoverButton->setToolTip(getTranslated("support_ticket_actions"));
        m_hoverButton->setAccessibleName(getTranslated("support_ticket_actions"));
    }
}

void SupportTicketWidget::applyStyle()
{
    const QColor text = WidgetStyle::textColor(this);
    const QColor status = statusColor(m_ticket.status, this);
    const QColor priority = priorityColor(m_ticket.priority, this);
    m_type->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_type->setStyleSheet(QStringLiteral("color: %1;").arg(withAlpha(text, 0.75).name(QColor::HexArgb)));
    m_status->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // HexArgb keeps the alpha, which the default colour name drops: the badge is its text colour
    // at an eighth of the strength.
    m_status->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 5px;")
                                .arg(status.name(QColor::HexArgb), withAlpha(status, 0.125).name(QColor::HexArgb)));
    m_topic->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_subject->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_priorityTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_priority->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    const QString priorityCss = QStringLiteral("color: %1;").arg(priority.name(QColor::HexArgb));
    m_priorityTitle->setStyleSheet(priorityCss);
    m_priority->setStyleSheet(priorityCss);
    m_time->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_time->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name(QColor::HexArgb)));
    const QColor paneColour = withAlpha(WidgetStyle::errorColor(this), 0.75);
    if (m_closeAction) {
        // The icon is drawn in a given colour and does not follow the style sheet, so it is made
        // anew with each change of style.
        m_closeAction->setIcon(MaterialIcons::icon(QStringLiteral("close"), paneColour, 18));
        m_closeAction->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; background: transparent; spacing: 4px; }")
                .arg(paneColour.name(QColor::HexArgb)));
        // A tool button keeps to its size hint by default; expanding makes the whole pane
        // clickable.
        m_closeAction->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    if (m_hoverButton)
        m_hoverButton->setIcon(MaterialIcons::icon(QStringLiteral("more_vert"), WidgetStyle::hintColor(this), 18));
}

#include "moc_support_ticket_widget.cpp"
