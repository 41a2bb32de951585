#pragma once
#include <QWidget>

class CarouselWidget;

// The slider's loading placeholder: a carousel of three card placeholders, each 65 %
// of the width (50 % at tablet width), the centred one enlarged, endless, still.
class SliderProductShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPages = 3;

    explicit SliderProductShimmerWidget(QWidget *parent = nullptr);

    CarouselWidget *carousel() const { return m_carousel; }

private:
    CarouselWidget *m_carousel;
};
