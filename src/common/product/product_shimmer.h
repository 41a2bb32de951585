#pragma once
#include <QWidget>

class ProductShimmerItemWidget;

// The loading grid of product cards: ten card placeholders, two columns (three at
// tablet width), each cell two wide for three high. It takes the height its rows need
// and does not scroll by itself. Its two flags change nothing of what it shows.
class ProductShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItems = 10;

    explicit ProductShimmer(bool isEnabled = true, bool isHomePage = false, QWidget *parent = nullptr);

    int columns() const;
    QList<ProductShimmerItemWidget *> items() const { return m_items; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<ProductShimmerItemWidget *> m_items;
};
