/*
 * Two hosts place short messages over their parent widget, one at a time. In both, enqueue() puts
 * an item in a queue, showNext() takes the oldest, fills the label, places the host and starts a
 * single-shot timer, and the timeout leads back to showNext() until the queue is empty and the
 * host hides. keepClearOfToasts() marks widgets with a dynamic property that the toast's
 * reposition() reads, and an event filter on each marked widget calls reposition() again when that
 * widget changes. Snack bars also carry an id and an action that belong to the bar on show.
 */
#include "common/basewidget/toast_host.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace {

const char kKeepClear[] = "qorvelKeepClearOfToasts";

// Moves the window's toast when a marked widget appears, goes or moves.
class ToastClearance final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Finds the toast hosts at any depth of the watched widget's window. A host that shows nothing
    // is left alone, since showNext() places it before it appears.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (auto *widget = qobject_cast<QWidget *>(watched)) {
                for (ToastHost *host : widget->window()->findChildren<ToastHost *>()) {
                    if (host->isShowing())
                        host->reposition();
                }
            }
            break;
        default:
            break;
        }
        // False passes the event on to the widget: the filter only watches.
        return false;
    }
};

} // namespace

// The property is also the guard against a second filter: marking a widget twice, or passing null,
// does nothing. The filter is a child of the widget and goes with it.
void keepClearOfToasts(QWidget *widget)
{
    if (!widget || widget->property(kKeepClear).toBool())
        return;
    widget->setProperty(kKeepClear, true);
    widget->installEventFilter(new ToastClearance(widget));
}

ToastHost::ToastHost(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("toastHost"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setObjectName(QStringLiteral("toastLabel"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastHost::dismissCurrent);
    // An explicitly hidden child stays hidden when its parent is shown, so the empty toast does
    // not appear with the window.
    hide();
}

void ToastHost::enqueue(const QString &message, bool isError, int durationMs)
{
    // A text that shows or waits already is not said again, and of many waiting only the
    // newest stay: a backend failing on every refresh would otherwise queue its texts
    // faster than they are shown, for as long as it fails.
    if (m_showing && m_label->text() == message && m_currentIsError == isError)
        return;
    // Text and kind must both match: the same words as an error and as a success are two messages.
    if (std::any_of(m_queue.cbegin(), m_queue.cend(),
                    [&](const Item &item) { return item.message == message && item.isError == isError; }))
        return;
    while (m_queue.size() >= maxWaiting)
        m_queue.dequeue();
    // A negative duration becomes 0, which ends the toast as soon as the event loop runs again.
    m_queue.enqueue(Item{message, isError, std::max(0, durationMs)});
    if (!m_showing)
        showNext();
}

// The label keeps its last text after the toast hides, so m_showing decides whether there is a
// message.
QString ToastHost::currentMessage() const { return m_showing ? m_label->text() : QString(); }

void ToastHost::showNext()
{
    if (m_queue.isEmpty()) {
        m_showing = false;
        hide();
        return;
    }
    const Item item = m_queue.dequeue();
    m_showing = true;
    m_currentIsError = item.isError;
    m_label->setText(item.message);
    const QColor background = item.isError ? errorColor() : successColor();
    m_label->setStyleSheet(QStringLiteral("QLabel#toastLabel { background: %1; color: white; border-radius: 10px;"
                                          " padding: 10px 18px; font-size: 16px; }")
                               .arg(background.name()));
    // The size depends on the text and the style sheet, so both are set before this; placing comes
    // before show() so that the toast does not flash up at its old position.
    reposition();
    show();
    raise();
    m_timer.start(item.durationMs);
}

void ToastHost::dismissCurrent()
{
    // Needed when a toast is dismissed early: with an empty queue nothing restarts the timer, and
    // the old timeout would still fire.
    m_timer.stop();
    showNext();
}

void ToastHost::reposition()
{
    if (!parentWidget())
        return;
    const QRect area = parentWidget()->rect();
    // Leaves 16 pixels at each side: a parent 400 wide allows 368, one 800 wide allows the full
    // 640.
    const int widest = std::max(0, std::min(int(maxWidth), area.width() - 32));
    // A wrapping label asks for a narrow, tall shape; the toast takes the text's own
    // width on one line instead, and wraps only what does not fit.
    m_label->ensurePolished();
    // An earlier long message may have left wrapping on, which would spoil the one-line
    // measurement.
    m_label->setWordWrap(false);
    QSize s = m_label->sizeHint();
    if (s.width() > widest) {
        m_label->setWordWrap(true);
        s = QSize(widest, m_label->heightForWidth(widest));
    }
    s = s.boundedTo(QSize(widest, area.height()));
    const int x = (area.width() - s.width()) / 2;
    int bottom = area.height() - 32;
    QList<QRect> keepClear;
    for (const QWidget *widget : parentWidget()->findChildren<QWidget *>()) {
        if (widget->property(kKeepClear).toBool() && widget->isVisible())
            keepClear << QRect(widget->mapTo(parentWidget(), QPoint(0, 0)), widget->size());
    }
    // Each step moves the toast up past one widget it would cover.
    for (qsizetype step = 0; step <= keepClear.size(); ++step) {
        const QRect placed(x, bottom - s.height(), s.width(), s.height());
        const auto covered = std::find_if(keepClear.cbegin(), keepClear.cend(),
                                          [&placed](const QRect &r) { return r.intersects(placed); });
        if (covered == keepClear.cend())
            break;
        // With bottom at 568, a toast 40 high starts at 528 and meets a widget whose top is 540;
        // bottom becomes 528 and the toast moves to 488. Each move goes strictly upwards, past the
        // widget it met, so no widget is met twice and the loop's bound is enough.
        bottom = covered->top() - 12;
    }
    setGeometry(x, std::max(0, bottom - s.height()), s.width(), s.height());
}

SnackBarHost::SnackBarHost(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_action(new QPushButton(this))
{
    setObjectName(QStringLiteral("snackBarHost"));
    // A plain QWidget subclass needs this to paint a style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    applyStyle({});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_action);
    m_label->setWordWrap(true);
    m_label->setObjectName(QStringLiteral("snackBarLabel"));
    m_action->setObjectName(QStringLiteral("snackBarAction"));
    m_action->setCursor(Qt::PointingHandCursor);
    connect(m_action, &QPushButton::clicked, this, &SnackBarHost::runAction);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarHost::hideCurrent);
    hide();
}

// Ids start at 1, leaving 0 to mean that no bar shows. Unlike toasts, equal messages are queued
// again and the queue has no limit.
int SnackBarHost::enqueue(const QString &message, const QString &actionLabel, std::function<void()> onAction,
                          int durationMs, SnackBarStyle style)
{
    const int id = ++m_lastId;
    m_queue.enqueue(Item{id, message, actionLabel, std::move(onAction), std::max(0, durationMs), std::move(style)});
    if (!m_showing)
        showNext();
    return id;
}

QColor SnackBarHost::currentBackground() const
{
    if (!m_showing)
        return {};
    return m_currentStyle.background.isValid() ? m_currentStyle.background : QColor(0x32, 0x32, 0x32);
}

void SnackBarHost::applyStyle(const SnackBarStyle &style)
{
    m_currentStyle = style;
    const QColor background = style.background.isValid() ? style.background : QColor(0x32, 0x32, 0x32);
    setStyleSheet(QStringLiteral("QWidget#snackBarHost { background: %1; border-radius: 4px; }"
                                 " QLabel { color: white; font-size: 14px; }"
                                 " QPushButton { color: #F7C948; background: transparent; border: none;"
                                 " font-weight: 600; padding: 6px 10px; }")
                      .arg(background.name()));
    m_label->setAlignment(style.centred ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
}

QString SnackBarHost::currentMessage() const { return m_showing ? m_label->text() : QString(); }

void SnackBarHost::showNext()
{
    // Drops the previous bar's action, so that it cannot outlast its bar.
    m_currentAction = {};
    if (m_queue.isEmpty()) {
        m_showing = false;
        hide();
        return;
    }
    Item item = m_queue.dequeue();
    m_showing = true;
    m_currentId = item.id;
    m_currentDurationMs = item.durationMs;
    applyStyle(item.style);
    m_label->setText(item.message);
    m_action->setText(item.actionLabel);
    m_action->setVisible(!item.actionLabel.isEmpty());
    m_currentAction = std::move(item.onAction);
    reposition();
    show();
    raise();
    m_timer.start(item.durationMs);
}

void SnackBarHost::runAction()
{
    // The action may show another bar or close the page; the bar is done first.
    std::function<void()> action = std::move(m_currentAction);
    // Closing the bar runs showNext(), which overwrites m_currentAction with the next bar's; that
    // is why the action was moved into a local first.
    hideCurrent();
    if (action)
        action();
}

void SnackBarHost::hideCurrent()
{
    m_timer.stop();
    showNext();
}

void SnackBarHost::remove(int id)
{
    // m_currentId keeps its value after the last bar closes, so m_showing is checked too. An id
    // that neither shows nor waits changes nothing.
    if (m_showing && m_currentId == id) {
        hideCurrent();
        return;
    }
    m_queue.removeIf([id](const Item &item) { return item.id == id; });
}

void SnackBarHost::clear()
{
    // Emptied first, or hideCurrent() would bring up the next waiting bar.
    m_queue.clear();
    hideCurrent();
}

void SnackBarHost::reposition()
{
    if (!parentWidget())
        return;
    const QRect area = parentWidget()->rect();
    const int width = std::max(0, std::min(600, area.width() - 24));
    // heightForWidth() is -1 when the layout has no height that depends on width; the size hint
    // serves then. In a parent of 1000 by 700 a bar of the minimum height 48 lies at x 200, y 640.
    const int height = std::max(48, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    setGeometry((area.width() - width) / 2, area.height() - height - 12, width, height);
}

#include "moc_toast_host.cpp"
