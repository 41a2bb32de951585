#pragma once
#include "common/basewidget/route_args.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct ConfigModel;

// What the More menu offers, decided from the configuration and whether a customer is
// signed in; the views only draw these lists.
namespace MoreMenu {

// A badge at the end of a menu row.
enum class RowBadge { none, newNotifications, referrals };

struct Row
{
    const char *titleKey;
    QString image; // under assets/images/
    QString route;
    RouteArgs args{};
    RowBadge badge = RowBadge::none;
};

enum class TileValue { none, wallet, loyalty, orders, cartCount, wishlistCount };

struct Tile
{
    const char *titleKey;
    QString image;
    QString route;
    TileValue value = TileValue::none;
    RouteArgs args{};
};

// The first card ("general").
QList<Row> generalRows(const ConfigModel *config, bool signedIn);
// The second card ("help_and_support"); the pages' titles are translated now.
QList<Row> helpRows(const ConfigModel *config);
// The row of shortcut tiles.
QList<Tile> tiles(const ConfigModel *config, bool signedIn);

bool singleVendor(const ConfigModel *config);
bool walletOn(const ConfigModel *config);
bool loyaltyOn(const ConfigModel *config);

// Loads the menu starts that belong to other features (the wallet and loyalty points),
// filled in by their modules; one left empty starts nothing.
struct LaterData
{
    std::function<void()> loadWallet;
    std::function<void()> loadLoyaltyPoints;
};
LaterData &laterData();

} // namespace MoreMenu
