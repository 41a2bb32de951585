#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

// A picture of how a widget looked, laid over it and faded out, so that a change of the
// whole look (another theme) comes in gradually instead of at once: the widget beneath,
// already in its new look, shows through more and more until the picture is gone. The
// overlay takes no input, ends itself early when the widget changes size, and deletes
// itself at its end.
class CrossFadeOverlay final : public QWidget
{
    Q_OBJECT
public:
    // Grabs `target` as it looks now (children included) and lays the picture over it; the
    // fade starts at once and lasts `duration`.
    static CrossFadeOverlay *over(QWidget *target, std::chrono::milliseconds duration);

    // How much of the old picture still shows: 1 at the start, 0 at the end.
    qreal opacity() const { return m_opacity; }
    QVariantAnimation *animation() const { return m_animation; }
    // Ends the fade now: the new look alone shows.
    void finish();

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CrossFadeOverlay(QWidget *target, QPixmap picture, std::chrono::milliseconds duration);

    QPointer<QWidget> m_target;
    QPixmap m_picture;
    QVariantAnimation *m_animation;
    qreal m_opacity = 1.0;
    bool m_finished = false;
};
