/*
 * Reads the sample shop's data files and works out how its own currency is shown. json() reads the
 * file again on each call, and shownCurrency() builds on it: it loads the configuration, lays the
 * options over it with applyCurrencyOptions(), then reads the result. A missing or malformed
 * configuration therefore ends in defaults, not an error.
 */
#include "sample_shop.h"
#include "fake_backend.h"

#include <QFile>

SampleShop::SampleShop(const FakeBackend &backend, QString dataDir, Options options)
    : m_backend(backend), m_dataDir(std::move(dataDir)), m_options(options)
{
}

QString SampleShop::baseUrl() const { return m_backend.baseUrl(); }

nlohmann::ordered_json SampleShop::json(const QString &relativePath) const
{
    QFile file(m_dataDir + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Replaced in the raw text before parsing, so links at any depth change without a walk through
    // the tree.
    const QByteArray text = FakeBackend::withOrigin(file.readAll(), baseUrl());
    // With exceptions off, malformed text gives a discarded value, which the next line turns into
    // null.
    auto parsed = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    return parsed.is_discarded() ? nlohmann::ordered_json() : parsed;
}

namespace {

// The entry of the configuration's currency list that its "system_default_currency"
// names; null when there is none.
nlohmann::ordered_json *ownCurrency(nlohmann::ordered_json &config)
{
    if (!config.is_object())
        return nullptr;
    const auto defaultId = config.find("system_default_currency");
    const auto list = config.find("currency_list");
    if (defaultId == config.end() || list == config.end() || !list->is_array())
        return nullptr;
    for (auto &currency : *list) {
        const auto id = currency.is_object() ? currency.find("id") : currency.end();
        // Compared as JSON values, so an id of 1 does not match a default of "1".
        if (currency.is_object() && id != currency.end() && *id == *defaultId)
            return &currency;
    }
    return nullptr;
}

} // namespace

void SampleShop::applyCurrencyOptions(nlohmann::ordered_json &config) const
{
    if (!config.is_object())
        return;
    if (!m_options.currencyPosition.isEmpty())
        config["currency_symbol_position"] = m_options.currencyPosition.toStdString();
    if (m_options.currencySymbol.isEmpty())
        return;
    // The pointer leads into `config` itself, so this write changes the caller's copy.
    if (nlohmann::ordered_json *currency = ownCurrency(config))
        (*currency)["symbol"] = m_options.currencySymbol.toStdString();
}

SampleShop::ShownCurrency SampleShop::shownCurrency() const
{
    nlohmann::ordered_json config = json(QStringLiteral("api/v1/config.json"));
    applyCurrencyOptions(config);
    ShownCurrency shown{QStringLiteral("$"), true};
    if (const nlohmann::ordered_json *currency = ownCurrency(config)) {
        const auto symbol = currency->find("symbol");
        if (symbol != currency->end() && symbol->is_string())
            shown.symbol = QString::fromStdString(symbol->get<std::string>());
    }
    const auto position = config.is_object() ? config.find("currency_symbol_position") : config.end();
    // Only the exact string "right" moves the symbol; "left", "" or "Right" all leave it on the
    // left.
    if (config.is_object() && position != config.end() && position->is_string())
        shown.left = position->get<std::string>() != "right";
    return shown;
}
