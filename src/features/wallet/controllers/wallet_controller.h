#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/wallet/domain/models/transaction_model.h"
#include "features/wallet/domain/models/wallet_bonus_model.h"
#include "features/wallet/domain/services/wallet_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QStringList>
#include <memory>
#include <optional>

class MessageSink;

// What the wallet reaches besides its service: where the top-up's page opens.
struct WalletEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
};

// The customer's wallet for the whole run: the history under one filter (its first
// page, later pages appended), the add-fund offers, and the top-up request.
//
// The history shows the last first page started: every first page (a filter, a reload)
// drops the history at once and outdates the loads before it, whose answers then change
// and say nothing; later pages belong to the first page they follow. An answer that does
// not read is a failed load (said, never kept). One top-up request at a time.
class WalletController final : public ChangeNotifier
{
    Q_OBJECT
public:
    WalletController(std::shared_ptr<WalletServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     WalletEnvironment environment = {}, QObject *parent = nullptr);

    // The pages of the history loaded under one filter, merged; none while a first page
    // is on its way.
    std::optional<TransactionModel> transactionModel;
    // None until the offers have loaded once.
    std::optional<WalletBonusModel> walletBonusModel;
    int currentBonusIndex = 0;
    // The filter: the values sent, and the labels of the filter sheet (the shop's own
    // English words, not translated), row by row.
    const QStringList transactionTypes;
    const QStringList transactionTypeLabels;
    // Until the first choice (the wallet page makes one as it opens) none of the values.
    QString selectedFilterValue = QStringLiteral("all_transaction");
    int selectedFilterIndex = 0;
    // A top-up request is on its way; another is refused meanwhile.
    bool isAddingFund = false;

    // The page `offset` (from 1) of the entries of `type`. With `reload` (or page 1) the
    // history is dropped at once (unannounced) and this load outdates every one before it.
    QCoro::Task<void> getTransactionList(int offset, QString type, bool reload = true);
    // The first page again under the filter chosen (a refresh, a top-up paid).
    QCoro::Task<void> reloadTransactions();
    // Chooses the filter by its label (a label not in the table keeps the value, the row
    // is kept either way) and starts, unawaited, its first page; tells the listeners at
    // once when `reload`.
    void setSelectedFilterType(const QString &label, int index, bool reload = true);
    QCoro::Task<void> getWalletBonusBannerList();
    void setCurrentBonusIndex(int index);

    // Asks for the gateway's page of a top-up of `amount` (the text as typed) through
    // `paymentMethod`. A 200 puts the top-up page in the place of the dialog that asked
    // (`asking`) when that dialog is still open, else opens nothing; a 202 says the
    // shop's limits and leaves the dialog. Refused while one runs.
    QCoro::Task<void> addFundToWallet(QString amount, QString paymentMethod, OverlayHandle asking = {});

    // A sign-in ended: the history and loads under way (a top-up's answer too) are the
    // past customer's; the filter starts over. The shop's offers stay.
    void forgetSignedOutPersonsData();

private:
    void sayUnreadable();

    std::shared_ptr<WalletServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    WalletEnvironment m_env;
    // Each first page starts a new one; later pages take the current one.
    RequestGeneration m_lists;
    RequestGeneration m_bonuses;
    RequestGeneration m_topUps;
};
