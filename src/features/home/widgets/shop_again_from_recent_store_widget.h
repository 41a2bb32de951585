#pragma once
#include "common/models/shop_again_from_recent_store_model.h"
#include "features/shop/shop_routes.h"

#include <QMap>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class CustomButton;
class CustomImageWidget;
class ElidedLabel;
class QLabel;

// One product the customer bought before, as a card that leads back to its shop: the
// product's picture over its price at the start side; the shop's logo and name over a
// "visit again" button at the end side. The button opens the shop on its overview.
class ShopAgainFromRecentStoreWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripWidth = 260;
    static constexpr int kHeight = 130;
    static constexpr int kImageSide = 80;
    static constexpr int kLogoSide = 30;

    explicit ShopAgainFromRecentStoreWidget(const ShopAgainFromRecentStoreModel &item, QWidget *parent = nullptr);

    // What the shop page opens with for the item; none when it names no seller.
    static std::optional<TopSellerProductArgs> shopArgs(const ShopAgainFromRecentStoreModel &item);
    // What a list of cards shows, to tell an equal list (kept as built) from another.
    static QVariant identityOf(const std::vector<ShopAgainFromRecentStoreModel> &items);

    CustomImageWidget *productImage() const { return m_image; }
    QLabel *priceLabel() const { return m_price; }
    CustomImageWidget *shopLogo() const { return m_logo; }
    ElidedLabel *shopName() const { return m_name; }
    CustomButton *visitButton() const { return m_visit; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void visit();

    ShopAgainFromRecentStoreModel m_item;
    CustomImageWidget *m_image;
    QLabel *m_price;
    CustomImageWidget *m_logo;
    ElidedLabel *m_name;
    CustomButton *m_visit;
};

// A scrolling list of cards that builds a card only when it comes into view (and keeps
// it): sideways cards of a fixed width, or cards one under the other of a fixed height.
class ShopAgainCardList final : public QScrollArea
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(int index)>;

    // Sideways: cards `extent` wide and as high as the list. Downwards: cards `extent`
    // high and as wide as the list less `sideMargin` on each side.
    ShopAgainCardList(Qt::Orientation orientation, int extent, int gap, int sideMargin, QWidget *parent = nullptr);

    // `identity` names what the cards show: the same again keeps the built cards.
    void setCards(int count, Factory factory, const QVariant &identity);
    int count() const { return m_count; }
    int builtCards() const { return int(m_cards.size()); }
    // The built card of an item, or null.
    QWidget *card(int index) const { return m_cards.value(index); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeCards();
    QRect cardRect(int index) const;

    Qt::Orientation m_orientation;
    int m_extent;
    int m_gap;
    int m_sideMargin;
    QWidget *m_content;
    int m_count = 0;
    Factory m_factory;
    QVariant m_identity;
    QMap<int, QWidget *> m_cards;
};
