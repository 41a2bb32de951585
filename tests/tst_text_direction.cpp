// Texts of the shop laid out in their own direction, ours in the page's: the direction a
// text is found to have, and the order in which labels, titles and product cards paint
// mixed names on both pages.
#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/widgets/slider_product_widget.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "helper/text_direction.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include "painted_texts.h"
#include "sample_catalogue.h"
#include "test_env.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// The parts of `text` as the painted runs hold them, in reading order: left to right for
// a text read left to right, right to left otherwise. A text laid out in its own
// direction gives its own characters back in order (blanks left out).
QString readingOrder(const QList<PaintedRun> &runs, const QString &text, Qt::LayoutDirection ownDirection)
{
    QStringList parts = runsLeftToRight(runs, text);
    if (ownDirection == Qt::RightToLeft)
        std::reverse(parts.begin(), parts.end());
    return TextDirection::withoutIsolates(parts.join(QString())).remove(QLatin1Char(' '));
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

Product productNamed(const QString &name)
{
    Json json = Json::parse(R"({"id": 7, "slug": "p-7", "product_type": "physical", "thumbnail_full_url": null,
        "unit_price": 100, "discount": 0, "discount_type": "flat", "current_stock": 5, "rating": [],
        "reviews_count": 0, "clearance_sale": null})");
    json["name"] = name.toStdString();
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<Product> product = document ? readRecord<Product>(*document) : std::nullopt;
    if (!product)
        qFatal("unreadable product in a test case");
    return *product;
}

void mixedNames()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::LayoutDirection>("page");
    QTest::addColumn<Qt::LayoutDirection>("own");
    const QList<QPair<QString, Qt::LayoutDirection>> names{
        {QStringLiteral("10-inch Android Tablet"), Qt::LeftToRight},
        {QStringLiteral("iPhone 15 برو"), Qt::LeftToRight},
        {QStringLiteral("سماعات Sony"), Qt::RightToLeft},
        {QStringLiteral("2.4 GHz Sanad Silent Mouse"), Qt::LeftToRight},
    };
    for (const auto &[name, own] : names) {
        QTest::addRow("%s, Arabic page", qPrintable(name)) << name << Qt::RightToLeft << own;
        QTest::addRow("%s, English page", qPrintable(name)) << name << Qt::LeftToRight << own;
    }
}

} // namespace

class TestTextDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SampleCatalogue::installPriceSettings();
        // The program's style, which lays the texts of labels and buttons out.
        ThemeController::applyToApplication(light());
    }

    void cleanupTestCase()
    {
        navigatorKey.reset();
        sl.reset();
    }

    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    void directionOfTheFirstStrongCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::LayoutDirection>("fallback");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("digits, then Latin") << QStringLiteral("10-inch Android Tablet") << Qt::RightToLeft << Qt::LeftToRight;
        QTest::newRow("Latin, then Arabic") << QStringLiteral("iPhone 15 برو") << Qt::RightToLeft << Qt::LeftToRight;
        QTest::newRow("Arabic, then Latin") << QStringLiteral("سماعات Sony") << Qt::LeftToRight << Qt::RightToLeft;
        QTest::newRow("Persian letters") << QStringLiteral("گوشی") << Qt::LeftToRight << Qt::RightToLeft;
        QTest::newRow("Hebrew letters") << QStringLiteral("שלום") << Qt::LeftToRight << Qt::RightToLeft;
        QTest::newRow("no strong character, Arabic page") << QStringLiteral("$1,250.00 - 15 %") << Qt::RightToLeft
                                                           << Qt::RightToLeft;
        QTest::newRow("no strong character, English page") << QStringLiteral("-10.00 %") << Qt::LeftToRight
                                                            << Qt::LeftToRight;
        QTest::newRow("empty") << QString() << Qt::RightToLeft << Qt::RightToLeft;
        QTest::newRow("a letter beyond the first plane") << QStringLiteral("𝐀 مرحبا") << Qt::RightToLeft
                                                         << Qt::LeftToRight;
        // A shop's name isolated at the start of one of our sentences leaves the sentence ours.
        QTest::newRow("isolated name first")
            << TextDirection::isolate(QStringLiteral("Sony")) + QStringLiteral(" منتجات") << Qt::LeftToRight
            << Qt::RightToLeft;
        QTest::newRow("nothing but an isolated name")
            << TextDirection::isolate(QStringLiteral("Sony")) << Qt::RightToLeft << Qt::RightToLeft;
    }

    void directionOfTheFirstStrongCharacter()
    {
        QFETCH(QString, text);
        QFETCH(Qt::LayoutDirection, fallback);
        QFETCH(Qt::LayoutDirection, direction);
        QCOMPARE(TextDirection::of(text, fallback), direction);
    }

    void isolatesWrapAShopText()
    {
        QCOMPARE(TextDirection::isolate(QString()), QString());
        const QString isolated = TextDirection::isolate(QStringLiteral("US Dollar"));
        QCOMPARE(isolated, QChar(0x2068) + QStringLiteral("US Dollar") + QChar(0x2069));
        QCOMPARE(TextDirection::withoutIsolates(QStringLiteral("العملة (") + isolated + QLatin1Char(')')),
                 QStringLiteral("العملة (US Dollar)"));
    }

    // A symbol in Arabic letters before a number is closed by a left-to-right mark (the
    // digits after it would take its direction); others stay as they are.
    void symbolsBeforeANumber()
    {
        QCOMPARE(TextDirection::beforeNumber(QStringLiteral("$")), QStringLiteral("$"));
        QCOMPARE(TextDirection::beforeNumber(QStringLiteral("US$")), QStringLiteral("US$"));
        QCOMPARE(TextDirection::beforeNumber(QString()), QString());
        const QString dinar = QStringLiteral("د.ع");
        QCOMPARE(TextDirection::beforeNumber(dinar), dinar + QChar(0x200E));
        QCOMPARE(TextDirection::withoutIsolates(TextDirection::leftToRight(TextDirection::beforeNumber(dinar)
                                                                           + QStringLiteral("5.00"))),
                 dinar + QStringLiteral("5.00"));
    }

    void alignmentKeepsThePagesSides_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<Qt::LayoutDirection>("page");
        QTest::addColumn<int>("absolute");
        QTest::newRow("leading, Arabic") << int(Qt::AlignLeft) << Qt::RightToLeft << int(Qt::AlignRight | Qt::AlignAbsolute);
        QTest::newRow("leading, English") << int(Qt::AlignLeft) << Qt::LeftToRight << int(Qt::AlignLeft | Qt::AlignAbsolute);
        QTest::newRow("trailing, Arabic") << int(Qt::AlignRight | Qt::AlignVCenter) << Qt::RightToLeft
                                          << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
        QTest::newRow("no side, Arabic") << int(Qt::AlignVCenter) << Qt::RightToLeft
                                         << int(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
        QTest::newRow("centred") << int(Qt::AlignCenter) << Qt::RightToLeft << int(Qt::AlignCenter | Qt::AlignAbsolute);
        QTest::newRow("already absolute") << int(Qt::AlignLeft | Qt::AlignAbsolute) << Qt::RightToLeft
                                          << int(Qt::AlignLeft | Qt::AlignAbsolute);
    }

    void alignmentKeepsThePagesSides()
    {
        QFETCH(int, alignment);
        QFETCH(Qt::LayoutDirection, page);
        QFETCH(int, absolute);
        QCOMPARE(int(TextDirection::absolute(Qt::Alignment(alignment), page)), absolute);
    }

    // A painter on an Arabic page lays "10-inch Android Tablet" out as "inch Android
    // Tablet-10" unless told the text's own direction; the text stays where the page's
    // alignment puts it.
    void drawnTextReadsInItsOwnOrder_data() { mixedNames(); }

    void drawnTextReadsInItsOwnOrder()
    {
        QFETCH(QString, name);
        QFETCH(Qt::LayoutDirection, page);
        QFETCH(Qt::LayoutDirection, own);

        struct Line : QWidget
        {
            QString text;
            void paintEvent(QPaintEvent *) override
            {
                QPainter p(this);
                TextDirection::draw(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text);
            }
        } line;
        line.text = name;
        line.setLayoutDirection(page);
        line.resize(400, 30);
        const QList<PaintedRun> runs = paintedRuns(&line);
        QCOMPARE(readingOrder(runs, name, own), withoutBlanks(name));
        // Aligned at the page's leading side: the right one on an Arabic page.
        const QStringList parts = runsLeftToRight(runs, name);
        QVERIFY(!parts.isEmpty());
        qreal left = 400;
        qreal right = 0;
        for (const PaintedRun &run : runs) {
            left = std::min(left, run.x);
            right = std::max(right, run.x + run.width);
        }
        if (page == Qt::RightToLeft)
            QVERIFY2(right > 390 && left > 100, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        else
            QVERIFY2(left < 10 && right < 300, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    // Labels, one-line titles and buttons take it from the program's style.
    void labelsReadInTheTextsOwnOrder_data() { mixedNames(); }

    void labelsReadInTheTextsOwnOrder()
    {
        QFETCH(QString, name);
        QFETCH(Qt::LayoutDirection, page);
        QFETCH(Qt::LayoutDirection, own);
        QApplication::setLayoutDirection(page);

        QLabel label(name);
        label.resize(400, 30);
        QCOMPARE(readingOrder(paintedRuns(&label), name, own), withoutBlanks(name));

        QLabel wrapped(name);
        wrapped.setWordWrap(true);
        wrapped.resize(400, 60);
        QCOMPARE(readingOrder(paintedRuns(&wrapped), name, own), withoutBlanks(name));

        ElidedLabel title(name);
        title.resize(400, 30);
        QCOMPARE(readingOrder(paintedRuns(&title), name, own), withoutBlanks(name));

        QPushButton button(name);
        button.resize(400, 40);
        QCOMPARE(readingOrder(paintedRuns(&button), name, own), withoutBlanks(name));
    }

    // The product cards paint their names themselves.
    void productCardsReadInTheNamesOwnOrder_data() { mixedNames(); }

    void productCardsReadInTheNamesOwnOrder()
    {
        QFETCH(QString, name);
        QFETCH(Qt::LayoutDirection, page);
        QFETCH(Qt::LayoutDirection, own);
        QApplication::setLayoutDirection(page);

        ProductWidget card(productNamed(name));
        card.resize(260, card.heightForWidth(260));
        QCOMPARE(readingOrder(paintedRuns(&card), name, own), withoutBlanks(name));

        SliderProductWidget slide(productNamed(name), true);
        slide.resize(300, 360);
        QCOMPARE(readingOrder(paintedRuns(&slide), name, own), withoutBlanks(name));
    }

    // Our own sentence around an isolated shop text keeps the page's order: the name
    // sits inside the brackets with its full stop, the brackets face the right way.
    void ourSentenceAroundAShopTextKeepsItsOrder()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QLabel label(QStringLiteral("العملة (") + TextDirection::isolate(QStringLiteral("US Dollar.")) + QLatin1Char(')'));
        label.resize(400, 30);
        QStringList parts;
        for (const QString &part : runsLeftToRight(paintedRuns(&label), label.text())) {
            if (const QString shown = TextDirection::withoutIsolates(part); !shown.isEmpty())
                parts << shown;
        }
        QCOMPARE(parts, QStringList({QStringLiteral(")"), QStringLiteral("US Dollar."), QStringLiteral("العملة (")}));
    }
};

QORVEL_TEST_MAIN(TestTextDirection)
#include "tst_text_direction.moc"
