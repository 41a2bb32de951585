#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
const char *kRouteName = "qorvelRouteName";

// The dimmed layer under a sheet or dialog; a click on it may close the overlay.
class Barrier : public QWidget
{
public:
    explicit Barrier(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 115));
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        e->accept();
        if (onClick)
            onClick();
    }
};
} // namespace

struct Navigator::Overlay
{
    enum Kind { sheet, dialog } kind;
    bool dismissible = true;
    bool fullHeight = false;
    Barrier *barrier = nullptr;
    QWidget *frame = nullptr;
    QPointer<QWidget> content;
};

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_toastHost = new ToastHost(this);
    qApp->installEventFilter(this);
}

Navigator::~Navigator()
{
    qApp->removeEventFilter(this);
}

QString Navigator::routeNameOf(const QWidget *page)
{
    return page ? page->property(kRouteName).toString() : QString();
}

void Navigator::push(QWidget *page, const QString &routeName, Transition transition)
{
    Q_UNUSED(transition);
    if (!routeName.isEmpty())
        page->setProperty(kRouteName, routeName);
    m_pages.emplace_back(page);
    m_stack->addWidget(page);
    setTop(page);
}

void Navigator::pushReplacement(QWidget *page, const QString &routeName, Transition transition)
{
    QPointer<QWidget> old = m_pages.empty() ? nullptr : m_pages.back();
    if (!m_pages.empty())
        m_pages.pop_back();
    push(page, routeName, transition);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

void Navigator::pushAndRemoveUntil(QWidget *page, const QString &routeName, Transition transition)
{
    std::vector<QPointer<QWidget>> old;
    old.swap(m_pages);
    while (!m_overlays.empty())
        removeOverlay(m_overlays.back().get());
    push(page, routeName, transition);
    for (auto &p : old) {
        if (!p)
            continue;
        m_stack->removeWidget(p);
        p->deleteLater();
    }
}

bool Navigator::canPop() const { return m_pages.size() > 1; }

bool Navigator::pop()
{
    if (!canPop())
        return false;
    QPointer<QWidget> old = m_pages.back();
    m_pages.pop_back();
    setTop(m_pages.back());
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    return true;
}

void Navigator::popUntilFirst()
{
    while (canPop())
        pop();
}

QWidget *Navigator::topPage() const { return m_pages.empty() ? nullptr : m_pages.back().data(); }
QString Navigator::topRouteName() const { return routeNameOf(topPage()); }

QList<QWidget *> Navigator::pages() const
{
    QList<QWidget *> out;
    for (const auto &p : m_pages)
        out << p.data();
    return out;
}

void Navigator::setTop(QWidget *page)
{
    if (page) {
        m_stack->setCurrentWidget(page);
        page->setFocus();
    }
    for (auto &o : m_overlays) {
        o->barrier->raise();
        o->frame->raise();
    }
    m_toastHost->raise();
    Q_EMIT topChanged();
}

QWidget *Navigator::showBottomSheet(QWidget *content, bool fullHeight, bool dismissible)
{
    auto overlay = std::make_unique<Overlay>();
    overlay->kind = Overlay::sheet;
    overlay->dismissible = dismissible;
    overlay->fullHeight = fullHeight;
    overlay->barrier = new Barrier(this);
    overlay->frame = new QWidget(this);
    overlay->frame->setObjectName(QStringLiteral("bottomSheet"));
    overlay->frame->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(overlay->frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    overlay->content = content;
    Overlay *raw = overlay.get();
    static_cast<Barrier *>(overlay->barrier)->onClick = [this, raw] {
        if (raw->dismissible)
            removeOverlay(raw);
    };
    m_overlays.push_back(std::move(overlay));
    layoutOverlays();
    raw->barrier->show();
    raw->frame->show();
    raw->barrier->raise();
    raw->frame->raise();
    m_toastHost->raise();
    // Slide in from the bottom edge.
    const QRect end = raw->frame->geometry();
    auto *slide = new QPropertyAnimation(raw->frame, "pos", raw->frame);
    slide->setDuration(style()->styleHint(QStyle::SH_Widget_Animation_Duration) > 0 ? 200 : 0);
    slide->setStartValue(QPoint(end.x(), height()));
    slide->setEndValue(end.topLeft());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    Q_EMIT overlaysChanged();
    return raw->frame;
}

QWidget *Navigator::showDialog(QWidget *content, bool barrierDismissible)
{
    auto overlay = std::make_unique<Overlay>();
    overlay->kind = Overlay::dialog;
    overlay->dismissible = barrierDismissible;
    overlay->barrier = new Barrier(this);
    overlay->frame = new QWidget(this);
    overlay->frame->setObjectName(QStringLiteral("dialogFrame"));
    overlay->frame->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(overlay->frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    overlay->content = content;
    Overlay *raw = overlay.get();
    static_cast<Barrier *>(overlay->barrier)->onClick = [this, raw] {
        if (raw->dismissible)
            removeOverlay(raw);
    };
    m_overlays.push_back(std::move(overlay));
    layoutOverlays();
    raw->barrier->show();
    raw->frame->show();
    raw->barrier->raise();
    raw->frame->raise();
    m_toastHost->raise();
    Q_EMIT overlaysChanged();
    return raw->frame;
}

QWidget *Navigator::showAnimatedDialog(QWidget *content, bool dismissible)
{
    QWidget *frame = showDialog(content, false);
    Overlay *raw = m_overlays.back().get();
    raw->dismissible = false;
    Q_UNUSED(dismissible);
    frame->setProperty("animatedDialog", true);
    return frame;
}

bool Navigator::hasOverlay() const { return !m_overlays.empty(); }

void Navigator::closeOverlay(QWidget *content)
{
    if (m_overlays.empty())
        return;
    if (!content) {
        removeOverlay(m_overlays.back().get());
        return;
    }
    for (auto &o : m_overlays) {
        if (o->content == content || o->frame == content || (o->content && o->content->isAncestorOf(content))) {
            removeOverlay(o.get());
            return;
        }
    }
}

void Navigator::removeOverlay(Overlay *overlay)
{
    for (auto it = m_overlays.begin(); it != m_overlays.end(); ++it) {
        if (it->get() != overlay)
            continue;
        overlay->barrier->deleteLater();
        overlay->frame->hide();
        overlay->frame->deleteLater();
        m_overlays.erase(it);
        Q_EMIT overlaysChanged();
        return;
    }
}

void Navigator::layoutOverlays()
{
    const QRect area = rect();
    for (auto &o : m_overlays) {
        o->barrier->setGeometry(area);
        if (o->kind == Overlay::sheet) {
            const int w = qMin(area.width(), 720);
            const int h = o->fullHeight ? area.height()
                                        : qMin(area.height() * 9 / 10, qMax(o->frame->sizeHint().height(), 120));
            o->frame->setGeometry((area.width() - w) / 2, area.height() - h, w, h);
        } else {
            const QSize hint = o->frame->sizeHint();
            const int w = qMin(area.width() - 32, qMax(hint.width(), 320));
            const int h = qMin(area.height() - 32, hint.height());
            o->frame->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
        }
    }
    m_toastHost->reposition();
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void Navigator::showToast(const QString &message, bool isError, int durationMs)
{
    m_toastHost->enqueue(message, isError, durationMs);
    m_toastHost->raise();
}

bool Navigator::handleBack()
{
    if (!m_overlays.empty()) {
        Overlay *top = m_overlays.back().get();
        if (top->kind == Overlay::sheet || top->dismissible)
            removeOverlay(top);
        return true;
    }
    if (auto *handler = dynamic_cast<BackHandler *>(topPage()))
        if (handler->handleBack())
            return true;
    return pop();
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    if (!isVisible())
        return QWidget::eventFilter(watched, event);
    auto isOurs = [this](QObject *o) {
        auto *w = qobject_cast<QWidget *>(o);
        return w && w->window() == window();
    };
    if (event->type() == QEvent::KeyPress && isOurs(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool back = (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                       || (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier)
                       || key->key() == Qt::Key_Back;
        if (back) {
            handleBack();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && isOurs(watched)) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
            handleBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
