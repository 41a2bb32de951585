#include "source_files.h"
#include "test_env.h"

#include <QDirIterator>
#include <QJsonArray>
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

// The keys of the top-level object of a JSON text, each with its line, in the order
// written, repeats included (a JSON reader keeps one of them and drops the others
// without a word). Texts that are no object give none.
QList<std::pair<QString, int>> topLevelKeys(const QByteArray &text)
{
    QList<std::pair<QString, int>> keys;
    int depth = 0;
    int line = 1;
    bool inObject = false;
    bool expectKey = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            ++depth;
            if (depth == 1)
                inObject = c == '{';
            expectKey = inObject && depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectKey = inObject;
        } else if (c == '"') {
            const int startLine = line;
            QByteArray raw;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size())
                    raw.append(text[i++]);
                raw.append(text[i]);
            }
            if (depth == 1 && expectKey) {
                // The key as a reader decodes it: "\u0061" and "a" are one key.
                const QJsonDocument decoded = QJsonDocument::fromJson("[\"" + raw + "\"]");
                keys.append({decoded.array().at(0).toString(QString::fromUtf8(raw)), startLine});
                expectKey = false;
            }
        }
    }
    return keys;
}

// The keys written more than once in one table, with the lines they stand on.
QStringList repeatedKeys(const QByteArray &text)
{
    QMap<QString, QList<int>> lines;
    for (const auto &[key, line] : topLevelKeys(text))
        lines[key].append(line);
    QStringList repeated;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        QStringList at;
        for (int line : it.value())
            at << QString::number(line);
        repeated << QStringLiteral("\"%1\" on lines %2").arg(it.key(), at.join(QStringLiteral(", ")));
    }
    return repeated;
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

    // The kinds of entries the backend writes into the points and wallet histories are
    // keys the histories show translated: none may reach a page raw ("refund_order").
    void historyKindsHaveBothTexts_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"order_place", "point_to_wallet", "refund_order", "order_refund", "add_fund",
                                 "add_fund_by_admin", "loyalty_point"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void historyKindsHaveBothTexts()
    {
        QFETCH(QString, kind);
        for (const QString &language : {QStringLiteral("ar"), QStringLiteral("en")}) {
            const QString text = readTable(language).value(kind).toString();
            QVERIFY2(!text.isEmpty() && text != kind, qPrintable(language + QStringLiteral(".json: ") + kind));
        }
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

    void repeatedKeysAreFound_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("repeated");
        QTest::newRow("none") << QByteArray("{\"a\": \"1\", \"b\": \"2\"}") << QStringList();
        QTest::newRow("twice") << QByteArray("{\n\"a\": \"1\",\n\"b\": \"2\",\n\"a\": \"3\"\n}")
                               << QStringList{QStringLiteral("\"a\" on lines 2, 4")};
        QTest::newRow("written with an escape") << QByteArray("{\"a\": \"1\", \"\\u0061\": \"2\"}")
                                                << QStringList{QStringLiteral("\"a\" on lines 1, 1")};
        QTest::newRow("a value like a key") << QByteArray("{\"a\": \"b\", \"b\": \"a, \\\"a\\\": {\"}") << QStringList();
        QTest::newRow("no object") << QByteArray("[\"a\", \"a\"]") << QStringList();
        QTest::newRow("nested objects") << QByteArray("{\"a\": {\"x\": 1}, \"b\": [{\"x\": 2}, {\"a\": 3}]}")
                                        << QStringList();
    }

    void repeatedKeysAreFound()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, repeated);
        QCOMPARE(repeatedKeys(text), repeated);
    }

    void noKeyIsWrittenTwice()
    {
        QStringList repeated;
        for (const QString &code : {QStringLiteral("ar"), QStringLiteral("en")}) {
            QFile file(QString(TestEnv::sourceDir() + QStringLiteral("/assets/language/%1.json")).arg(code));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray text = file.readAll();
            // The scan sees the keys the reader sees.
            QSet<QString> scanned;
            for (const auto &[key, line] : topLevelKeys(text))
                scanned.insert(key);
            const QStringList read = readTable(code).keys();
            QCOMPARE(scanned, QSet<QString>(read.cbegin(), read.cend()));
            for (const QString &key : repeatedKeys(text))
                repeated << QStringLiteral("%1.json: %2").arg(code, key);
        }
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QLatin1Char('\n'))));
    }

    void everyValueIsARealText()
    {
        // English words that are their own keys: the coupon headlines "50.00 OFF" and
        // "10.0 % off" are written in these cases, the instalment offer's "for 6 months"
        // in these, the wallet's offer sentence ("and enjoy ... bonus"), a top-up's "via"
        // and a point row's "points" in these. Arabic always has a text of its own.
        const QStringList ownKeyInEnglish = {QStringLiteral("OFF"),   QStringLiteral("off"),   QStringLiteral("for"),
                                             QStringLiteral("months"), QStringLiteral("and"),  QStringLiteral("enjoy"),
                                             QStringLiteral("bonus"),  QStringLiteral("via"),   QStringLiteral("points")};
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
