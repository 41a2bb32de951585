#pragma once
#include "common/models/most_popular_store_model.h"

#include <QWidget>

class CustomImageWidget;
class ElidedLabel;
class ShopClosedOverlay;

// One store of the more-stores lists: its logo in a softly tinted rounded box (a
// placeholder without one), darkened with a short text while the store is unavailable,
// and its name under it when it has one. The box's side is the page's width divided by
// 6.6; the owner tells the tile the width of its page. The availability is worked out
// anew each time the tile is given its store. A tap opens the store's shop.
class MoreStoreWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kPageWidthPerBox = 6.6;
    static constexpr int kNameWidth = 70;

    explicit MoreStoreWidget(const MostPopularStoreModel &store, QWidget *parent = nullptr);

    void setStore(const MostPopularStoreModel &store);
    const MostPopularStoreModel &store() const { return m_store; }
    void setPageWidth(int width);
    int boxSide() const;
    bool vacationIsOn() const { return m_vacationIsOn; }

    // The parts, for tests.
    QWidget *box() const { return m_box; }
    CustomImageWidget *logo() const { return m_logo; }
    ShopClosedOverlay *overlay() const { return m_overlay; }
    // Hidden for a store without a name.
    ElidedLabel *nameLabel() const { return m_name; }

    // Opens the store's shop, as a tap does.
    void open();

    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void place();

    MostPopularStoreModel m_store;
    int m_pageWidth = 0;
    bool m_vacationIsOn = false;
    QWidget *m_box;
    CustomImageWidget *m_logo;
    ShopClosedOverlay *m_overlay;
    ElidedLabel *m_name;
};
