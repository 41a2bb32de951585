#pragma once
#include "features/chat/domain/models/message_model.h"

#include <QWidget>
#include <vector>

class CarouselWidget;
class QToolButton;

// All pictures of one message in a dialog: a square as wide as the window allows with a
// carousel of the pictures in their order, starting at the first whichever was tapped,
// wrapping round both ways, never turning by itself, each page 80 % of the width with
// the centred one enlarged; a cancel button on the middle of the right edge closes it.
class ChattingMultiImageSlider final : public QWidget
{
    Q_OBJECT
public:
    explicit ChattingMultiImageSlider(std::vector<ChatRecords::Attachment> images, QWidget *parent = nullptr);

    // Opens the slider over the page that `context` belongs to.
    static ChattingMultiImageSlider *open(std::vector<ChatRecords::Attachment> images, QWidget *context);

    CarouselWidget *carousel() const { return m_carousel; }
    QToolButton *cancelButton() const { return m_cancel; }
    const std::vector<ChatRecords::Attachment> &images() const { return m_images; }
    void closeSlider();

    // The square's side for a window of `window`: its width, within its height less a margin.
    static int sideFor(QSize window);
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<ChatRecords::Attachment> m_images;
    CarouselWidget *m_carousel;
    QToolButton *m_cancel;
};
