#include "common/basewidget/toast_host.h"
#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>

ToastHost::ToastHost(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("toastHost"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setObjectName(QStringLiteral("toastLabel"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastHost::dismissCurrent);
    hide();
}

void ToastHost::enqueue(const QString &message, bool isError, int durationMs)
{
    m_queue.enqueue(Item{message, isError, durationMs});
    if (!m_showing)
        showNext();
}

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
    const QString bg = item.isError ? QStringLiteral("#E53935") : QStringLiteral("#2E7D32");
    m_label->setStyleSheet(QStringLiteral("QLabel#toastLabel { background: %1; color: white; border-radius: 10px;"
                                          " padding: 10px 18px; font-size: 14px; }").arg(bg));
    reposition();
    show();
    raise();
    m_timer.start(item.durationMs);
}

void ToastHost::dismissCurrent()
{
    m_timer.stop();
    showNext();
}

void ToastHost::reposition()
{
    if (!parentWidget())
        return;
    const QRect area = parentWidget()->rect();
    const int maxWidth = qMin(560, area.width() - 32);
    m_label->setMaximumWidth(maxWidth);
    adjustSize();
    const QSize s = sizeHint().boundedTo(QSize(maxWidth, area.height()));
    setGeometry((area.width() - s.width()) / 2, area.height() - s.height() - 32, s.width(), s.height());
}
