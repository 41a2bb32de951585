#pragma once
#include "features/chat/chat_routes.h"
#include "features/shop/shop_routes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class ChangeNotifier;
struct ConfigModel;
struct SellerInfoModel;

// The selling shop's card on the product page: logo, name, stars with the review count,
// the review and product counts, chat and "visit_store". It asks for the shop each time
// it is put on the page and draws only a record of the shop it asked for ("0" is the
// in-house shop, whose record has no "seller"): until then, another shop's record that
// the shop controller still holds is never shown, visited or written to.
class ProductShopInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ProductShopInfoWidget(const QString &sellerId, QWidget *parent = nullptr);

    static bool isRecordOf(const SellerInfoModel &info, const QString &sellerId);
    // "avg_rating" as a number; 0 when it is none.
    static double rating(const SellerInfoModel &info);
    // Where the name and "visit_store" lead, and what chat opens.
    static TopSellerProductArgs shopArgs(const SellerInfoModel &info, const ConfigModel *config);
    static ChatArgs chatArgs(const SellerInfoModel &info, const ConfigModel *config);
    // A seller's shop that is closed for now or on vacation takes no chats.
    static bool refusesChat(const SellerInfoModel &info);

    bool drawsShop() const { return m_body != nullptr; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *countsLabel() const { return m_counts; }
    QPushButton *visitButton() const { return m_visit; }
    QToolButton *chatButton() const { return m_chat; }

    void visit();
    void chat();

private:
    void redraw();
    const SellerInfoModel *ownRecord() const;

    QString m_sellerId;
    QPointer<ChangeNotifier> m_shops; // ShopFeature::run()
    QWidget *m_body = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_counts = nullptr;
    QPushButton *m_visit = nullptr;
    QToolButton *m_chat = nullptr;
};
