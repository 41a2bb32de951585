/*
 * Fades out a snapshot of a widget that lies over the widget itself. The animation runs the
 * opacity from 1 to 0 and repaints at each change; its end, a resize of the target or a direct
 * call all lead to finish, which cleans up once.
 */
#include "common/basewidget/cross_fade_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

CrossFadeOverlay *CrossFadeOverlay::over(QWidget *target, std::chrono::milliseconds duration)
{
    // The snapshot is taken before the overlay becomes a child of the target, so the overlay is
    // not in its own picture.
    return new CrossFadeOverlay(target, target->grab(), duration);
}

CrossFadeOverlay::CrossFadeOverlay(QWidget *target, QPixmap picture, std::chrono::milliseconds duration)
    : QWidget(target), m_target(target), m_picture(std::move(picture)), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("crossFadeOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->rect());
    target->installEventFilter(this);
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    m_animation->setDuration(int(std::max<qint64>(0, duration.count())));
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, &CrossFadeOverlay::finish);
    show();
    raise();
    m_animation->start();
}

void CrossFadeOverlay::finish()
{
    // Several paths lead here, and the flag keeps the signal and the deletion to one time.
    if (m_finished)
        return;
    m_finished = true;
    m_animation->stop();
    m_opacity = 0;
    if (m_target)
        m_target->removeEventFilter(this);
    hide();
    emit finished();
    // Deletion is deferred because this can run inside the overlay's own event filter or its
    // animation's signal.
    deleteLater();
}

bool CrossFadeOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The picture no longer fits a widget of another size.
    if (watched == m_target && event->type() == QEvent::Resize)
        finish();
    return QWidget::eventFilter(watched, event);
}

void CrossFadeOverlay::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_picture);
}

#include "moc_cross_fade_overlay.cpp"
