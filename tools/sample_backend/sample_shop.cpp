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
    const QByteArray text = FakeBackend::withOrigin(file.readAll(), baseUrl());
    auto parsed = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    return parsed.is_discarded() ? nlohmann::ordered_json() : parsed;
}
