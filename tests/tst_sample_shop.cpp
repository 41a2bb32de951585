#include "test_env.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "fake_backend.h"
#include "sample_shop_fixture.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Every text in a record that is a link of the given origin.
void collectLinks(const JsonValue &value, const QString &origin, QStringList *links)
{
    if (value.isString()) {
        const QString text = value.toString();
        if (text.startsWith(origin))
            links->append(text);
    } else if (value.isArray()) {
        for (const JsonValue item : value)
            collectLinks(item, origin, links);
    } else if (value.isObject()) {
        for (const JsonMember member : value.members())
            collectLinks(member.value, origin, links);
    }
}

bool isPicture(const QString &link)
{
    for (const char *ending : {".png", ".jpg", ".jpeg", ".webp"})
        if (link.endsWith(QLatin1String(ending)))
            return true;
    return false;
}

} // namespace

class SampleShopTest : public QObject
{
    Q_OBJECT

private:
    DioResult get(const QString &baseUrl, const QString &path)
    {
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        DioClient dio(baseUrl, std::make_shared<HttpTransport>(), std::make_shared<LoggingInterceptor>(), store);
        return QCoro::waitFor(dio.get(path));
    }

private Q_SLOTS:
    void placeholderLinksBecomeTheServersOwn()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.onJson("GET", QStringLiteral("/api/v1/pictures"),
                       Json{{"picture", (QLatin1String(FakeBackend::sampleOrigin) + QStringLiteral("/images/a.png")).toStdString()}});
        const DioResult result = get(backend.baseUrl(), QStringLiteral("/api/v1/pictures"));
        QVERIFY(result.ok());
        QCOMPARE(result.response->data.root()["picture"].toString(),
                 backend.baseUrl() + QStringLiteral("/images/a.png"));
    }

    void everyPictureOfTheSampleShopLoads()
    {
        FakeBackend shop(SampleShopFixture::dataDir());
        QVERIFY(shop.start());
        const DioResult config = get(shop.baseUrl(), QStringLiteral("/api/v1/config"));
        QVERIFY(config.ok());
        QStringList links;
        collectLinks(config.response->data.root(), shop.baseUrl(), &links);
        // No link leads anywhere but to the sample shop itself.
        QStringList elsewhere;
        collectLinks(config.response->data.root(), QStringLiteral("http"), &elsewhere);
        QCOMPARE(elsewhere, links);

        int pictures = 0;
        for (const QString &link : links) {
            if (!isPicture(link))
                continue;
            ++pictures;
            const DioResult picture = get(shop.baseUrl(), link);
            QVERIFY2(picture.ok(), qPrintable(link));
            const QByteArray bytes = picture.response->rawBody;
            QVERIFY2(!QImage::fromData(bytes).isNull(), qPrintable(link));
        }
        QVERIFY(pictures >= 3);
    }
};

QORVEL_TEST_MAIN(SampleShopTest)
#include "tst_sample_shop.moc"
