/*
 * Runs the wallet's three requests and keeps their results as public fields for the widgets to
 * read. Before it waits, a request takes a ticket from its own RequestGeneration; after the wait
 * it goes on only if the controller still exists and the ticket is still current, so a late answer
 * cannot overwrite newer state. Every answer then ends in one of three ways: the record is stored
 * or acted on, the backend's failure goes to ApiChecker, or the body is reported as unreadable.
 * The listeners are told afterwards, whether it went well or not.
 */
#include "features/wallet/controllers/wallet_controller.h"

#include "helper/message_sink.h"
#include "features/wallet/wallet_routes.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QPointer>

namespace {

// A later page adds its entries to the held page and takes over its numbers; a page
// without a list adds nothing.
void append(TransactionModel &held, TransactionModel page)
{
    // The numbers come from the newest answer: ten held entries of page 1 and seven of page 2 give
    // seventeen entries with offset 2, from which the pager knows how far it has got.
    held.offset = page.offset;
    held.total_wallet_balance = page.total_wallet_balance;
    held.total_wallet_transactio = page.total_wallet_transactio;
    if (held.wallet_transactio_list && page.wallet_transactio_list)
        held.wallet_transactio_list->insert(held.wallet_transactio_list->end(),
                                            std::make_move_iterator(page.wallet_transactio_list->begin()),
                                            std::make_move_iterator(page.wallet_transactio_list->end()));
}

// The shop's limits of a top-up (a 202 answer), as the toast says them.
std::optional<QString> limitsText(const JsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const JsonValue minimum = body["minimum_amount"];
    const JsonValue maximum = body["maximum_amount"];
    // The type is checked before the conversion, so a limit sent as text ("10") gives no sentence
    // at all, and the caller reports the answer as unreadable. Both limits are needed; one alone
    // is not shown.
    if (!minimum.isNumber() || !maximum.isNumber())
        return std::nullopt;
    const std::optional<Money> low = Money::fromJson(minimum);
    const std::optional<Money> high = Money::fromJson(maximum);
    if (!low || !high)
        return std::nullopt;
    return QStringLiteral("Minimum= ") + PriceConverter::convertPrice(*low) + QStringLiteral(" and Maximum=")
           + PriceConverter::convertPrice(*high);
}

} // namespace

// The two tables belong together row by row: "Order Transactions" in row 1 stands for
// "order_place" in row 1. A row added, removed or moved in one needs the same change in the other,
// or a label would send another filter's value.
WalletController::WalletController(std::shared_ptr<WalletServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, WalletEnvironment environment,
                                   QObject *parent)
    : ChangeNotifier(parent),
      transactionTypes{QStringLiteral("all"),      QStringLiteral("order_place"),       QStringLiteral("loyalty_point"),
                       QStringLiteral("add_fund"), QStringLiteral("add_fund_by_admin"), QStringLiteral("order_refund")},
      transactionTypeLabels{QStringLiteral("All Transaction"),          QStringLiteral("Order Transactions"),
                            QStringLiteral("Converted from Loyalty Point"), QStringLiteral("Added via Payment Method"),
                            QStringLiteral("Add Fund by Admin"),        QStringLiteral("Order refund")},
      m_service(std::move(service)), m_messages(std::move(messages)), m_env(std::move(environment))
{
}

void WalletController::sayUnreadable() { m_messages->showError(getTranslated("answer_unreadable")); }

QCoro::Task<void> WalletController::getTransactionList(int offset, QString type, bool reload)
{
    // The controller can be destroyed during the wait. The QPointer then turns null, and the check
    // after the await keeps the coroutine from touching members that are gone.
    QPointer<WalletController> self(this);
    const bool firstPage = reload || offset == 1;
    // A later page borrows the current ticket instead of starting one. It therefore stays valid
    // beside other later pages, but is dropped as soon as a new first page starts.
    quint64 ticket = m_lists.current();
    if (firstPage) {
        ticket = m_lists.start();
        transactionModel.reset();
    }

    ApiResponse response = co_await m_service->getWalletTransactionList(offset, type);
    if (!self)
        co_return;
    // Overtaken by a newer first page (a filter, a reload, a sign-out): not a word.
    if (!m_lists.isCurrent(ticket))
        co_return;
    // A failure leaves the held pages alone: when page 3 fails, pages 1 and 2 stay on show.
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    std::optional<TransactionModel> page = readRecord<TransactionModel>(response.body());
    if (!page) {
        sayUnreadable();
        notifyListeners();
        co_return;
    }
    // Page 1 replaces whatever is held, so loading it twice cannot double the entries. A later
    // page needs a first one to join; without it the page is discarded.
    if (offset == 1)
        transactionModel = std::move(page);
    else if (transactionModel)
        append(*transactionModel, std::move(*page));
    notifyListeners();
}

QCoro::Task<void> WalletController::reloadTransactions()
{
    co_await getTransactionList(1, selectedFilterValue);
}

void WalletController::setSelectedFilterType(const QString &label, int index, bool reload)
{
    selectedFilterIndex = index;
    // indexOf gives -1 for an unknown label, and the value then stays as it was. "Order
    // Transactions" gives row 1 and so "order_place".
    const qsizetype row = transactionTypeLabels.indexOf(label);
    if (row >= 0 && row < transactionTypes.size())
        selectedFilterValue = transactionTypes.at(row);
    // A QCoro task runs at once up to its first wait, so the old history is already gone when the
    // listeners are told below, and they draw the new filter as loading.
    fireAndForget(getTransactionList(1, selectedFilterValue), "Wallet history");
    if (reload)
        notifyListeners();
}

QCoro::Task<void> WalletController::getWalletBonusBannerList()
{
    QPointer<WalletController> self(this);
    // When two loads overlap, only the one started last may store its offers. A failed load keeps
    // the offers already held.
    const quint64 ticket = m_bonuses.start();
    ApiResponse response = co_await m_service->getWalletBonusBannerList();
    if (!self || !m_bonuses.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (std::optional<WalletBonusModel> offers = readRecord<WalletBonusModel>(response.body())) {
        walletBonusModel = std::move(offers);
    } else {
        sayUnreadable();
    }
    notifyListeners();
}

void WalletController::setCurrentBonusIndex(int index)
{
    currentBonusIndex = index;
    notifyListeners();
}

QCoro::Task<void> WalletController::addFundToWallet(QString amount, QString paymentMethod, OverlayHandle asking)
{
    // A second request ends here silently, before it takes a ticket; taking one would outdate the
    // request under way and lose its answer.
    if (isAddingFund)
        co_return;
    QPointer<WalletController> self(this);
    const quint64 ticket = m_topUps.start();
    // This local lives in the coroutine's frame, so it covers the wait and is released on each way
    // out, the early return after the wait included.
    const BusyFlags<WalletController> busy(*this, {&WalletController::isAddingFund});
    ApiResponse response = co_await m_service->addFundToWallet(amount, paymentMethod);
    if (!self || !m_topUps.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        // Success alone is not enough: without a text link there is no page to open, and the
        // answer counts as unreadable.
        const JsonValue link = response.body()["redirect_link"];
        if (!link.isString()) {
            sayUnreadable();
        } else if (m_env.routes && !asking.isNull()) {
            // Only in the place of the dialog that asked: once it has gone, the customer
            // has left the top-up, and nothing opens over whatever is there now.
            m_env.routes->replaceOverlayNamed(asking, WalletRoutes::addFundToWallet,
                                              AddFundToWalletArgs{link.toString()});
        }
    } else if (response.statusCode() == 202) {
        if (const std::optional<QString> limits = limitsText(response.body()))
            m_messages->showError(*limits);
        else
            sayUnreadable();
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

void WalletController::forgetSignedOutPersonsData()
{
    // Starting a generation without sending anything is enough to outdate the answers still on
    // their way. m_bonuses is left out because the offers are not tied to the customer.
    m_lists.start();
    m_topUps.start();
    transactionModel.reset();
    selectedFilterValue = QStringLiteral("all_transaction");
    selectedFilterIndex = 0;
    notifyListeners();
}

#include "moc_wallet_controller.cpp"
