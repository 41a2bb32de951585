#include "source_files.h"
#include "test_env.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QJsonObject readTable(const QString &code)
{
    QFile file(QString(TestEnv::sourceDir() + QStringLiteral("/assets/language/%1.json")).arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Every literal key handed to getTranslated in the program's sources, with the first
// place it occurs.
QMap<QString, QString> keysUsedInSources()
{
    // getTranslated("key"), also with the key wrapped in QStringLiteral/QLatin1String.
    static const QRegularExpression call(QStringLiteral(
        "getTranslated\\s*\\(\\s*(?:(?:QStringLiteral|QLatin1String|QString::fromUtf8)\\s*\\(\\s*|u8?)?"
        "\"((?:[^\"\\\\]|\\\\.)*)\""));
    QMap<QString, QString> keys;
    forEachSourceFile(TestEnv::sourceDir() + QStringLiteral("/src"), [&keys](const QString &path, const QString &text) {
        auto matches = call.globalMatch(text);
        while (matches.hasNext()) {
            const auto m = matches.next();
            const QString key = m.captured(1);
            if (!keys.contains(key)) {
                const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
                keys.insert(key, QDir(TestEnv::sourceDir()).relativeFilePath(path) + QLatin1Char(':')
                                     + QString::number(line));
            }
        }
    });
    return keys;
}

} // namespace

class TranslationKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothTablesLoad()
    {
        QVERIFY(!readTable(QStringLiteral("ar")).isEmpty());
        QVERIFY(!readTable(QStringLiteral("en")).isEmpty());
    }

    void everyUsedKeyHasBothTexts()
    {
        const QJsonObject ar = readTable(QStringLiteral("ar"));
        const QJsonObject en = readTable(QStringLiteral("en"));
        const auto used = keysUsedInSources();
        QVERIFY2(!used.isEmpty(), "the scan found no getTranslated calls at all");
        QStringList missing;
        for (auto it = used.cbegin(); it != used.cend(); ++it) {
            if (!ar.contains(it.key()))
                missing << QStringLiteral("ar.json lacks \"%1\" (%2)").arg(it.key(), it.value());
            if (!en.contains(it.key()))
                missing << QStringLiteral("en.json lacks \"%1\" (%2)").arg(it.key(), it.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void tablesHaveTheSameKeys()
    {
        const QStringList ar = readTable(QStringLiteral("ar")).keys();
        const QStringList en = readTable(QStringLiteral("en")).keys();
        QStringList differences;
        for (const QString &key : ar)
            if (!en.contains(key))
                differences << QStringLiteral("only in ar.json: ") + key;
        for (const QString &key : en)
            if (!ar.contains(key))
                differences << QStringLiteral("only in en.json: ") + key;
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }

    void everyValueIsARealText()
    {
        // English words that are their own keys: the coupon headlines "50.00 OFF" and
        // "10.0 % off" are written in these cases. Arabic always has a text of its own.
        const QStringList ownKeyInEnglish = {QStringLiteral("OFF"), QStringLiteral("off")};
        QStringList bad;
        for (const QString &code : {QStringLiteral("ar"), QStringLiteral("en")}) {
            const QJsonObject table = readTable(code);
            for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
                const QString value = it.value().toString();
                if (!it.value().isString() || value.trimmed().isEmpty())
                    bad << QStringLiteral("%1.json: \"%2\" has no text").arg(code, it.key());
                else if (value == it.key() && !(code == QLatin1String("en") && ownKeyInEnglish.contains(value)))
                    bad << QStringLiteral("%1.json: \"%2\" is its own key").arg(code, it.key());
            }
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }
};

QORVEL_TEST_MAIN(TranslationKeysTest)
#include "tst_translation_keys.moc"
