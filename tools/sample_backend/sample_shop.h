#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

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
        // Where the accounts and issued tokens are kept between runs ("": this run only).
        QString stateFile;
    };

    SampleShop(const FakeBackend &backend, QString dataDir, Options options);

    const QString &dataDir() const { return m_dataDir; }
    const Options &options() const { return m_options; }
    QString baseUrl() const;

    // A data file (relative to dataDir, "api/v1/config.json") as JSON, links pointing at
    // this server; null when the file is missing or not JSON.
    nlohmann::ordered_json json(const QString &relativePath) const;

    // The signed-in customer a request comes from (its bearer token), for the modules
    // that keep something per customer; none for a guest or an unknown token. The
    // accounts module provides the lookup.
    using CustomerLookup = std::function<std::optional<qint64>(const RecordedRequest &)>;
    void setCustomerLookup(CustomerLookup lookup) { m_customerLookup = std::move(lookup); }
    std::optional<qint64> customerOf(const RecordedRequest &request) const
    {
        return m_customerLookup ? m_customerLookup(request) : std::nullopt;
    }

private:
    const FakeBackend &m_backend;
    CustomerLookup m_customerLookup;
    QString m_dataDir;
    Options m_options;
};
