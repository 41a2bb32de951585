#pragma once
#include <QStringList>
#include <QWidget>

class QToolButton;
class QVariantAnimation;
class ZoomableImagePage;

// The product's pictures full screen: one zoomable page per picture, paged by the
// arrows (a 500 ms ease), a sideways drag or wheel, or the arrow keys. It starts at the
// picture the page was showing and never changes which one that is.
class ProductImageScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageAnimationMs = 500;

    ProductImageScreen(const QString &title, const QStringList &imagePaths, int startIndex, QWidget *parent = nullptr);

    int pageIndex() const { return m_index; }
    int pageCount() const { return int(m_pages.size()); }
    ZoomableImagePage *page(int index) const { return m_pages.value(index); }
    QToolButton *previousArrow() const { return m_previous; }
    QToolButton *nextArrow() const { return m_next; }
    bool isAnimating() const;
    void goTo(int index, bool animated = true);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPages();
    void updateArrows();
    void loadAround(int index);

    QWidget *m_viewport;
    QList<ZoomableImagePage *> m_pages;
    QToolButton *m_previous;
    QToolButton *m_next;
    QVariantAnimation *m_animation;
    int m_index = 0;
    qreal m_offset = 0; // in pages
    QPointF m_pressAt;
    bool m_pressed = false;
};
