#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

class ShopController;
class QLabel;
class QPushButton;
struct SellerInfoModel;

// The selling shop's card on the product page: picture, name, rating, reviews and
// products, a visit link and chat. It asks for the shop each time it is put on the page
// and draws only a record of the shop it asked for ("0" is the in-house shop).
class ProductShopInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ProductShopInfoWidget(const QString &sellerId, QWidget *parent = nullptr);

    static bool isRecordOf(const SellerInfoModel &info, const QString &sellerId);
    // "avg_rating" as a number; 0 when it is none.
    static double rating(const SellerInfoModel &info);

    bool drawsShop() const { return m_body != nullptr; }
    QLabel *nameLabel() const { return m_name; }
    QPushButton *visitButton() const { return m_visit; }
    QPushButton *chatButton() const { return m_chat; }

    void visit();
    void chat();

private:
    void redraw();

    QString m_sellerId;
    QPointer<ShopController> m_shops;
    QWidget *m_body = nullptr;
    QLabel *m_name = nullptr;
    QPushButton *m_visit = nullptr;
    QPushButton *m_chat = nullptr;
};
