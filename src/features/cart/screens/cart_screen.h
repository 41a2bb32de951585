#pragma once
#include "features/cart/cart_routes.h"
#include "core/config/shop_configuration.h"
#include "features/cart/domain/services/cart_rules.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

class CartController;
class CartGroupWidget;
class ChangeNotifier;
class CartPageShimmerWidget;
class CartTotalSummaryWidget;
class CartWidget;
class CustomAppBar;
class CustomButton;
class NoInternetOrDataScreenWidget;
class PullToRefresh;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The cart, grouped by shop: the groups to check and uncheck, the shipping choice where
// a shop ships per order, the total and "checkout". It is the dashboard's cart tab
// (no back button, loaded again each time the tab is shown) and a page of its own
// pushed with a back button (loaded once per opening).
//
// Every redraw works the cart out afresh (CartRules) from what the cart, shipping and
// configuration hold. While a reload runs the lines on show stay; the placeholder shows
// only when there is nothing yet.
class CartScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, empty, list };

    explicit CartScreen(const CartArgs &args, QWidget *parent = nullptr);
    ~CartScreen() override;

    State state() const;
    const CartSummary &summary() const { return m_summary; }
    bool showsBackButton() const { return m_args.showBackButton; }
    // The dashboard's tab: built there without a back button (a page pushed by route
    // is none, whatever its arguments).
    bool isTab() const;

    CustomAppBar *appBar() const { return m_appBar; }
    QToolButton *refreshButton() const;
    PullToRefresh *pullToRefresh() const { return m_pull; }
    CartPageShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QList<CartGroupWidget *> groupTiles() const { return m_groupTiles; }
    // Every line tile, in cart order.
    QList<CartWidget *> lineTiles() const;
    // The group's parts by their object names ("groupCheckBox", "shippingChooser"...).
    QWidget *groupPart(int group, const QString &objectName) const;
    // The in-house shipping row under the list; null when it does not show.
    QWidget *inHouseShippingRow() const { return m_inHouseRow; }
    QWidget *bottomBar() const { return m_bottomBar; }
    CartTotalSummaryWidget *totalSummary() const { return m_total; }
    CustomButton *checkoutButton() const { return m_checkout; }

    // The colour of the groups marked for attention, and its flash.
    QColor attentionColor() const { return m_attentionColor; }
    QTimer *flashTimer() { return &m_flashTimer; }
    // How long a flash lasts (500 ms; tests shorten it).
    static void setFlashDuration(std::chrono::milliseconds duration);

    // The opening: the cart, then the in-house methods (seller-wise ones follow on the
    // redraw that finds them asked for). Awaitable for tests; the screen starts it itself.
    QCoro::Task<void> open();
    // The refresh (its button, F5, the wheel past the top): the cart again for a
    // customer; a guest's ends at once. One at a time.
    QCoro::Task<void> refresh();
    // What "checkout" does: the sign-in sheet, a message (after the flash where the
    // rules ask for one), or the checkout page with the cart's values.
    void checkout();
    // Opens the shipping sheet of a group (its "cart_group_id"; "all_cart_group" for
    // the in-house cart).
    void openShippingSheet(const QString &cartGroupId);

    void changeColor();
    void reBackColor();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What a group's body shows. A redraw builds a body anew only when this changed:
    // a cart of sixty lines redraws on every answer of the cart and of the shipping
    // methods, and building its tiles again each time cost frames of 0.5 s.
    struct GroupShown
    {
        CartGroup group;
        std::vector<CartModel> lines;
        bool methodChosen = false;
        QString methodTitle;
        std::optional<Money> methodCost;
        QString methodDuration;
        bool operator==(const GroupShown &) const = default;
        // Everything but the lines' tiles shows the same as `other` (the same lines, in
        // the same places, under the same header and over the same free-delivery row).
        bool sameAround(const GroupShown &other) const;
        // The same lines, in the same places (their tiles can stay).
        bool sameLinesAs(const GroupShown &other) const;
    };
    // What a group's body shows above and below its line tiles.
    struct AroundParts
    {
        QList<QWidget *> above;
        QWidget *below = nullptr;
    };

    CartSummary evaluate() const;
    QString totalText() const;
    GroupShown shownOf(const CartGroup &group) const;
    // Every body is built anew on the next redraw (the language or the colours changed).
    void forgetShownGroups();
    // The refresh's own work: the cart again, for a customer.
    QCoro::Task<void> reload();
    void updateRefreshable();
    void redraw();
    // The redraw of a change, now when the page is on show, else when it shows.
    void redrawWhenShown();
    void fetchSellerWiseWhenAsked();
    QWidget *groupBody(const CartGroup &group, int position);
    AroundParts aroundParts(const CartGroup &group);
    // Makes anew what `body` shows around its line tiles, for `group`.
    void replaceAround(QWidget *body, const CartGroup &group);
    // Draws anew only what changed: the tiles of the lines that changed and, when the
    // header or the shipping choice changed, the parts around the tiles; false when the
    // lines themselves are others (the body is then drawn anew).
    bool replaceChangedLines(CartGroupWidget *tile, const GroupShown &before, const GroupShown &now);
    // A body's line tiles, in their order.
    static QList<CartWidget *> tilesOf(QWidget *body);
    QWidget *groupHeader(const CartGroup &group);
    QWidget *methodChooser(const QString &cartGroupId, const QString &chosenTitle, const char *objectName);
    QWidget *freeDeliveryRow(const CartGroup &group);
    void updateInHouseRow();
    void applyTileColours();
    void retranslate();
    bool isSignedIn() const;

    CartArgs m_args;
    QPointer<CartController> m_cart;
    // The run's shipping (ShippingFeature), whose lists the groups show.
    QPointer<ChangeNotifier> m_shipping;
    QPointer<ShopConfiguration> m_splash;
    CartSummary m_summary;

    CustomAppBar *m_appBar;
    PullToRefresh *m_pull;
    QStackedWidget *m_stack;
    CartPageShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QScrollArea *m_scroll;
    QWidget *m_listBox;
    QVBoxLayout *m_groupLayout;
    QList<CartGroupWidget *> m_groupTiles;
    // What each tile's body shows, in the tiles' order; none: built anew next time.
    std::vector<std::optional<GroupShown>> m_shownGroups;
    // How the bodies' amounts were written when last drawn.
    AmountsFormat m_shownAmountsFormat;
    QWidget *m_inHouseRow = nullptr;
    QVBoxLayout *m_inHouseHolder;
    QWidget *m_bottomBar;
    CartTotalSummaryWidget *m_total;
    CustomButton *m_checkout;

    QColor m_attentionColor;
    QTimer m_flashTimer;
    bool m_shownOnce = false;
    bool m_redrawWhenShown = false;
    bool m_opening = false;
};
