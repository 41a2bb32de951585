/*
 * Sorts window widths into layout classes and signals when the registered root moves from one
 * class to another. A single shared object filters the root's events and remembers the last class;
 * the static queries measure afresh on each call, falling back from the given widget to the root,
 * the active window, the visible windows and the screen.
 */
#include "helper/responsive_helper.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

ResponsiveHelper *ResponsiveHelper::instance()
{
    // Parented to nothing: it outlives every window and is never deleted mid-run.
    static ResponsiveHelper *helper = new ResponsiveHelper();
    return helper;
}

void ResponsiveHelper::setRootWidget(QWidget *root)
{
    instance()->watch(root);
}

QWidget *ResponsiveHelper::rootWidget()
{
    return instance()->m_root;
}

void ResponsiveHelper::watch(QWidget *root)
{
    if (m_root == root)
        return;
    // Without this, resizes of the former root would still reach the filter.
    if (m_root)
        m_root->removeEventFilter(this);
    m_root = root;
    if (m_root) {
        m_root->installEventFilter(this);
        // Taken silently as the starting point: registering a root emits nothing, and the next
        // resize is compared with this class.
        m_lastClass = classForWidth(m_root->width());
    }
}

bool ResponsiveHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        const WidthClass now = classForWidth(resize->size().width());
        // From 1050 to 1120 emits Desktop once; from 1120 to 1300 emits nothing.
        if (now != m_lastClass) {
            m_lastClass = now;
            Q_EMIT widthClassChanged(now);
        }
    }
    // The event is only observed, so the root still handles its own resize.
    return QObject::eventFilter(watched, event);
}

ResponsiveHelper::WidthClass ResponsiveHelper::classForWidth(int width)
{
    if (width >= desktopMinWidth)
        return WidthClass::Desktop;
    if (width >= tabletMinWidth)
        return WidthClass::Tablet;
    return WidthClass::Phone;
}

int ResponsiveHelper::windowWidth(const QWidget *context)
{
    if (context) {
        const QWidget *window = context->window();
        // A view still being built, before it is placed in a page, is a window of its own
        // for the moment (640 wide by default): it is headed for the program's window.
        QWidget *root = rootWidget();
        // Only a hidden plain window with no native window yet counts as still being built; one
        // that was shown before and then hidden keeps its own width.
        if (root && window != root && window->windowType() == Qt::Window && !window->isVisible()
            && !window->testAttribute(Qt::WA_WState_Created))
            return root->width();
        const Qt::WindowType type = window->windowType();
        const bool floating = type == Qt::Dialog || type == Qt::Popup || type == Qt::Sheet || type == Qt::ToolTip;
        // A floating window passes on to the program's window, and is measured itself only when
        // there is neither a root nor an active window to ask.
        if (!floating || (!rootWidget() && !QApplication::activeWindow()))
            return window->width();
    }
    if (QWidget *root = rootWidget())
        return root->width();
    if (QWidget *active = QApplication::activeWindow()) {
        const Qt::WindowType type = active->windowType();
        if (type != Qt::Dialog && type != Qt::Popup)
            return active->width();
    }
    // Minus one stands for no window found, so a visible window of width 0 still counts.
    int widest = -1;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
                widest = qMax(widest, widget->width());
        }
    }
    if (widest >= 0)
        return widest;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().width();
    // With nothing to measure, 0 falls into the phone class.
    return 0;
}

#include "moc_responsive_helper.cpp"
