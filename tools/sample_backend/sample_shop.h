#pragma once
#include "sample_pricing.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>

class FakeBackend;
struct RecordedRequest;

// What the sample shop's modules share: where its data lives, its own address and the
// options it was started with. A module reads its records through json(), which
// gives the data file with the placeholder origin already replaced by this server's
// address (FakeBackend::sampleOrigin).
class SampleShop
{
public:
    struct Options
    {
        // Report the shop as under maintenance for the customer program.
        bool maintenance = false;
        // The configuration's "active_theme" in place of the data file's ("": as written).
        QString theme;
        // Where the accounts and issued tokens are kept between runs ("": this run only).
        QString stateFile;
        // The configuration's "shipping_method" in place of the data file's ("": as written).
        QString shippingMethod;
        // The symbol of the shop's own currency (the configuration's default one) in place
        // of the data file's ("": as written). Only the symbol changes: its exchange rate
        // stays, so every amount shown is the one charged and recorded.
        QString currencySymbol;
        // The configuration's "currency_symbol_position", "left" or "right" ("": as written).
        QString currencyPosition;
    };

    // The symbol of the shop's own currency and whether it stands on the left of the
    // number, as the configuration this shop serves gives them.
    struct ShownCurrency
    {
        QString symbol;
        bool left = true;
    };
    ShownCurrency shownCurrency() const;
    // `config` (the data file's configuration) with the options' currency symbol and
    // position in place.
    void applyCurrencyOptions(nlohmann::ordered_json &config) const;

    SampleShop(const FakeBackend &backend, QString dataDir, Options options);

    const QString &dataDir() const { return m_dataDir; }
    const Options &options() const { return m_options; }
    QString baseUrl() const;

    // A data file (relative to dataDir, "api/v1/config.json") as JSON, links pointing at
    // this server; null when the file is missing or not JSON.
    nlohmann::ordered_json json(const QString &relativePath) const;

    // The phone of the customer whose token the request carries; "" for a guest (or
    // before the accounts module has registered).
    std::string customerOf(const RecordedRequest &request) const { return m_customerOf ? m_customerOf(request) : ""; }
    void setCustomerLookup(std::function<std::string(const RecordedRequest &)> lookup) { m_customerOf = std::move(lookup); }
    // That customer's record as the profile answer gives it; null for a guest.
    nlohmann::ordered_json customerRecordOf(const RecordedRequest &request) const
    {
        return m_customerRecordOf ? m_customerRecordOf(request) : nlohmann::ordered_json();
    }
    void setCustomerRecordLookup(std::function<nlohmann::ordered_json(const RecordedRequest &)> lookup)
    {
        m_customerRecordOf = std::move(lookup);
    }

    // A restock request the product page sent (the cart's module receives it): the
    // restock module keeps it in the customer's list.
    void recordRestockRequest(const RecordedRequest &request) const
    {
        if (m_restockRecorder)
            m_restockRecorder(request);
    }
    void setRestockRecorder(std::function<void(const RecordedRequest &)> recorder)
    {
        m_restockRecorder = std::move(recorder);
    }

    // A request signed a customer in (the accounts module issued a token for `phone`):
    // the cart module moves the lines of the guest the request names ("guest_id") into
    // that customer's cart.
    void customerSignedIn(const RecordedRequest &request, const std::string &phone) const
    {
        if (m_signInListener)
            m_signInListener(request, phone);
    }
    void setSignInListener(std::function<void(const RecordedRequest &, const std::string &)> listener)
    {
        m_signInListener = std::move(listener);
    }

    // Gives a guest the sample cart (five lines in three shop groups, one above its
    // stock) that the sample customer starts with: a new guest's cart is empty, and no
    // request could put a line above its stock. For suites that read the whole cart.
    void giveSampleCart(const std::string &guestId) const
    {
        if (m_sampleCartGiver)
            m_sampleCartGiver(guestId);
    }
    void setSampleCartGiver(std::function<void(const std::string &)> giver) { m_sampleCartGiver = std::move(giver); }

    // Puts `quantity` of a product into the cart the request names, its variant as an
    // order line writes it ("Red-M-Linen": the colour's name, then the options in their
    // order); the cart module does it. False when the product cannot be put in (unknown,
    // no longer sold, not enough stock).
    bool addToCart(const RecordedRequest &request, qint64 productId, qint64 quantity, const std::string &variant) const
    {
        return m_cartAdder && m_cartAdder(request, productId, quantity, variant);
    }
    void setCartAdder(std::function<bool(const RecordedRequest &, qint64, qint64, const std::string &)> adder)
    {
        m_cartAdder = std::move(adder);
    }

    // The checked lines of the cart the request names (the signed-in customer's or the
    // guest's), as the cart answers them; the cart module fills these. Placing an order
    // takes the checked lines out of the cart.
    nlohmann::ordered_json checkedCartLines(const RecordedRequest &request) const
    {
        return m_checkedLines ? m_checkedLines(request) : nlohmann::ordered_json::array();
    }
    void takeCheckedCartLines(const RecordedRequest &request) const
    {
        if (m_takeCheckedLines)
            m_takeCheckedLines(request);
    }
    void setCheckedCartLines(std::function<nlohmann::ordered_json(const RecordedRequest &)> read,
                             std::function<void(const RecordedRequest &)> take)
    {
        m_checkedLines = std::move(read);
        m_takeCheckedLines = std::move(take);
    }

    // What the checkout charges for the cart the request names: its checked lines by
    // shop group with their shipping and free delivery, by the rules the program shows
    // (the cart module works them out).
    SamplePricing::Totals checkoutTotals(const RecordedRequest &request) const
    {
        return m_checkoutTotals ? m_checkoutTotals(request) : SamplePricing::Totals();
    }
    void setCheckoutTotals(std::function<SamplePricing::Totals(const RecordedRequest &)> totals)
    {
        m_checkoutTotals = std::move(totals);
    }

    // The address of `id` in the address book the request names (the signed-in
    // customer's, else the guest's); null when it holds none of that id.
    nlohmann::ordered_json addressOf(const RecordedRequest &request, const std::string &id) const
    {
        return m_addressLookup ? m_addressLookup(request, id) : nlohmann::ordered_json();
    }
    void setAddressLookup(std::function<nlohmann::ordered_json(const RecordedRequest &, const std::string &)> lookup)
    {
        m_addressLookup = std::move(lookup);
    }

    // An account a guest asked for at the checkout, with the phone of the order's
    // address (the accounts module keeps it; it signs in with that phone and password):
    // its profile record, or null when the phone has an account already.
    nlohmann::ordered_json createCustomer(const std::string &phone, const std::string &name,
                                          const std::string &password) const
    {
        return m_customerMaker ? m_customerMaker(phone, name, password) : nlohmann::ordered_json();
    }
    bool hasCustomer(const std::string &phone) const { return m_customerFinder && m_customerFinder(phone); }
    void setCustomerMaker(
        std::function<nlohmann::ordered_json(const std::string &, const std::string &, const std::string &)> maker,
        std::function<bool(const std::string &)> finder)
    {
        m_customerMaker = std::move(maker);
        m_customerFinder = std::move(finder);
    }

    // The bonus the shop's add-fund offers give a top-up of `amount` now (the wallet
    // module keeps the offers): the best offer whose minimum the amount reaches, its
    // percentage of the amount up to its most, or its fixed amount; 0 without one.
    Money topUpBonus(const Money &amount) const { return m_topUpBonus ? m_topUpBonus(amount) : Money(); }
    void setTopUpBonus(std::function<Money(const Money &)> bonus) { m_topUpBonus = std::move(bonus); }

    // What the coupon of `code` takes off the checked lines of the request's cart (the
    // coupons module answers); none for a code the shop refuses for these lines.
    std::optional<SamplePricing::Coupon> couponDiscount(const RecordedRequest &request, const QString &code) const
    {
        return m_couponDiscount ? m_couponDiscount(request, code) : std::nullopt;
    }
    // Whether a module answers for coupons (a suite may serve the shop without them).
    bool knowsCoupons() const { return bool(m_couponDiscount); }
    void setCouponDiscount(
        std::function<std::optional<SamplePricing::Coupon>(const RecordedRequest &, const QString &)> discount)
    {
        m_couponDiscount = std::move(discount);
    }

    // Takes `amount` from the signed-in customer's wallet (the accounts module keeps the
    // balance); false when the balance is short, and for a guest.
    bool debitWallet(const RecordedRequest &request, double amount) const
    {
        return m_walletDebit && m_walletDebit(request, amount);
    }
    void setWalletDebit(std::function<bool(const RecordedRequest &, double)> debit) { m_walletDebit = std::move(debit); }

    // Puts money into the signed-in customer's wallet (a top-up paid at the gateway);
    // false for a guest.
    bool creditWallet(const RecordedRequest &request, double amount) const
    {
        return m_walletCredit && m_walletCredit(request, amount);
    }
    void setWalletCredit(std::function<bool(const RecordedRequest &, double)> credit) { m_walletCredit = std::move(credit); }

    // Takes `points` loyalty points from the signed-in customer and puts `money` into the
    // wallet (the accounts module keeps both); false when the customer has fewer points,
    // and for a guest.
    bool exchangeLoyaltyPoints(const RecordedRequest &request, qint64 points, double money) const
    {
        return m_loyaltyExchange && m_loyaltyExchange(request, points, money);
    }
    void setLoyaltyExchange(std::function<bool(const RecordedRequest &, qint64, double)> exchange)
    {
        m_loyaltyExchange = std::move(exchange);
    }

    // One entry of a signed-in customer's wallet history: money in (credit, with the
    // shop's bonus) or out (debit), of a type ("add_fund", "order_place"...), for a
    // top-up its gateway, for an order its number. The wallet module keeps the history.
    struct WalletEntry
    {
        std::string type;
        double credit = 0;
        double debit = 0;
        double adminBonus = 0;
        std::string paymentMethod;
        std::string reference;
        // The balance right after it, when more than one entry records one move of money;
        // otherwise the balance the profile holds now.
        std::optional<double> balance;
    };
    // Adds `entry` to the history of the customer whose token the request carries.
    void recordWalletEntry(const RecordedRequest &request, const WalletEntry &entry) const
    {
        if (m_walletEntryRecorder)
            m_walletEntryRecorder(request, entry);
    }
    void setWalletEntryRecorder(std::function<void(const RecordedRequest &, const WalletEntry &)> recorder)
    {
        m_walletEntryRecorder = std::move(recorder);
    }

    // Places the order that a gateway payment's request (POST /api/v1/digital-payment,
    // kept until the shopper pays) names, paid, as the checkout places the others: the
    // answer's status and body ({"order_ids", "new_user"} or {"errors"}). With `dryRun`
    // only the checks run and the body holds the amount due ("order_amount").
    std::pair<int, nlohmann::ordered_json> placeGatewayOrder(const RecordedRequest &request, bool dryRun) const
    {
        if (!m_gatewayPlacement)
            return {404, nlohmann::ordered_json::object()};
        return m_gatewayPlacement(request, dryRun);
    }
    void setGatewayPlacement(
        std::function<std::pair<int, nlohmann::ordered_json>(const RecordedRequest &, bool)> placement)
    {
        m_gatewayPlacement = std::move(placement);
    }

    // The orders of the run, oldest first: the orders module starts it with the sample
    // customer's, and placements add to it.
    nlohmann::ordered_json &orders() { return m_orders; }
    const nlohmann::ordered_json &orders() const { return m_orders; }

private:
    const FakeBackend &m_backend;
    std::function<SamplePricing::Totals(const RecordedRequest &)> m_checkoutTotals;
    std::function<nlohmann::ordered_json(const RecordedRequest &, const std::string &)> m_addressLookup;
    std::function<nlohmann::ordered_json(const std::string &, const std::string &, const std::string &)> m_customerMaker;
    std::function<bool(const std::string &)> m_customerFinder;
    std::function<Money(const Money &)> m_topUpBonus;
    std::function<nlohmann::ordered_json(const RecordedRequest &)> m_checkedLines;
    std::function<void(const RecordedRequest &)> m_takeCheckedLines;
    std::function<bool(const RecordedRequest &, double)> m_walletDebit;
    std::function<std::optional<SamplePricing::Coupon>(const RecordedRequest &, const QString &)> m_couponDiscount;
    std::function<bool(const RecordedRequest &, double)> m_walletCredit;
    std::function<void(const RecordedRequest &, const WalletEntry &)> m_walletEntryRecorder;
    std::function<bool(const RecordedRequest &, qint64, double)> m_loyaltyExchange;
    std::function<std::pair<int, nlohmann::ordered_json>(const RecordedRequest &, bool)> m_gatewayPlacement;
    nlohmann::ordered_json m_orders = nlohmann::ordered_json::array();
    std::function<void(const RecordedRequest &)> m_restockRecorder;
    std::function<void(const RecordedRequest &, const std::string &)> m_signInListener;
    std::function<void(const std::string &)> m_sampleCartGiver;
    std::function<bool(const RecordedRequest &, qint64, qint64, const std::string &)> m_cartAdder;
    QString m_dataDir;
    Options m_options;
    std::function<std::string(const RecordedRequest &)> m_customerOf;
    std::function<nlohmann::ordered_json(const RecordedRequest &)> m_customerRecordOf;
};
