// Sides follow the page, reading order the text: on an Arabic page every text starts at
// the right of its box, on an English page at the left, whatever its script. A Latin
// product name, an amount or a gateway's title on an Arabic page stands beside the
// picture or tick box it belongs to, not at the far side of its box. The views are laid
// out and painted as on screen, and the test reads where each text is drawn.
#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/widget_style.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/product_details/domain/models/product_details_model.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "helper/text_direction.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include "fake_backend.h"
#include "page_language.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

template<typename T>
T recordOf(const Json &json)
{
    const std::optional<T> record = readRecord<T>(json);
    if (!record)
        qFatal("unreadable record in a test case: %s", json.dump().c_str());
    return *record;
}

// The shop of the checkout's fixture (its gateways "Card", "PayPal" and "ZainCash"),
// showing dollars with the symbol before the number.
void configureShop()
{
    auto *splash = navigatorKey.currentContext()->read<SplashController>();
    splash->configModel = recordOf<ConfigModel>(FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json")));
    splash->usdCurrency = splash->configModel->currency_list->at(0);
    splash->myCurrency = splash->configModel->currency_list->at(0);
    splash->notifyListeners();
}

// Where `label` draws its text, in `frame`'s coordinates.
PaintedSpan spanIn(QLabel *label, const QWidget *frame)
{
    PaintedSpan span = paintedSpan(paintedRuns(label));
    const int dx = label->mapTo(frame, QPoint()).x();
    span.left += dx;
    span.right += dx;
    return span;
}

// `widget`'s box in `frame`'s coordinates.
QRect boxIn(const QWidget *widget, const QWidget *frame)
{
    return QRect(widget->mapTo(frame, QPoint()), widget->size());
}

// Empty when `label`'s text starts at the page's start side of the label's box (its
// right edge on an Arabic page, its left one on an English page); else what is wrong.
// The box must leave room to tell the sides apart.
QString startsOnPageSide(QLabel *label, bool arabic)
{
    const QString name = label->objectName().isEmpty() ? label->text() : label->objectName();
    const PaintedSpan span = paintedSpan(paintedRuns(label));
    if (span.empty)
        return name + QStringLiteral(": draws nothing");
    const int margin = label->margin();
    const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (box.width() - (span.right - span.left) < 20)
        return name + QStringLiteral(": its box (%1 px) leaves no room to tell the sides apart").arg(box.width());
    const qreal start = arabic ? span.right : span.left;
    const qreal edge = arabic ? box.x() + box.width() : box.x();
    if (std::abs(start - edge) > 2) {
        return QStringLiteral("%1: drawn from %2 to %3 in a box from %4 to %5, not from its %6 edge")
            .arg(name)
            .arg(span.left)
            .arg(span.right)
            .arg(box.x())
            .arg(box.x() + box.width())
            .arg(arabic ? QStringLiteral("right") : QStringLiteral("left"));
    }
    return QString();
}

// Empty when `span` stands right beside `picture` on the page's start side of it (the
// text's start within `gap` px of the picture); else what is wrong.
QString besidePicture(const QString &name, const PaintedSpan &span, const QRect &picture, bool arabic, int gap)
{
    const qreal distance = arabic ? picture.x() - span.right : span.left - (picture.x() + picture.width());
    if (distance < 0 || distance > gap) {
        return QStringLiteral("%1 stands %2 px from its picture (%3 to %4; text %5 to %6)")
            .arg(name)
            .arg(distance)
            .arg(picture.x())
            .arg(picture.x() + picture.width())
            .arg(span.left)
            .arg(span.right);
    }
    return QString();
}

} // namespace

class TestStartSideDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        WidgetStyle::setAnimationsEnabledForTesting(false);
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // The program's style, which places the texts of labels.
        ThemeController::applyToApplication(light());
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 800);
        m_nav->show();
    }

    void cleanup()
    {
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
        PageLanguage::use(false);
    }

    void pages_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("Arabic page") << true;
        QTest::newRow("English page") << false;
    }

    // The variation sheet: the picture on the page's start side, then the Latin name, the
    // price and the struck price, each starting right beside it.
    void variationSheetTextsStartBesideThePicture_data() { pages_data(); }
    void variationSheetTextsStartBesideThePicture()
    {
        QFETCH(bool, arabic);
        PageLanguage::use(arabic);
        configureShop();
        const auto product = recordOf<ProductDetailsModel>({{"id", 7},
                                                           {"added_by", "seller"},
                                                           {"user_id", 4},
                                                           {"name", "Desk lamp"},
                                                           {"product_type", "physical"},
                                                           {"unit_price", 100},
                                                           {"tax", 0},
                                                           {"tax_model", "include"},
                                                           {"discount", 10},
                                                           {"discount_type", "flat"},
                                                           {"current_stock", 9},
                                                           {"minimum_order_qty", 1},
                                                           {"variant_product", 0},
                                                           {"attributes", Json::array()},
                                                           {"purchase_price", 30},
                                                           {"request_status", 1},
                                                           {"shipping_cost", 0}});
        auto *sheet = new CartBottomSheetWidget(product, m_nav);
        sheet->resize(400, std::max(sheet->sizeHint().height(), 600));
        sheet->show();
        QCoreApplication::processEvents();

        QCOMPARE(TextDirection::withoutIsolates(sheet->priceLabel()->text()), QStringLiteral("$90.00"));
        QCOMPARE(TextDirection::withoutIsolates(sheet->oldPriceLabel()->text()), QStringLiteral("$100.00"));
        const QRect picture = boxIn(sheet->picture(), sheet);
        // The picture stands on the page's start side of the sheet.
        QVERIFY2(arabic ? picture.center().x() > sheet->width() / 2 : picture.center().x() < sheet->width() / 2,
                 qPrintable(QStringLiteral("the picture stands at %1").arg(picture.x())));
        QStringList wrong;
        for (QLabel *label : {sheet->nameLabel(), sheet->priceLabel(), sheet->oldPriceLabel()}) {
            QVERIFY(label->isVisibleTo(sheet));
            if (const QString problem = startsOnPageSide(label, arabic); !problem.isEmpty())
                wrong << problem;
            // The header's spacing lies between the picture and the texts beside it.
            if (const QString problem = besidePicture(label->objectName(), spanIn(label, sheet), picture, arabic, 24);
                !problem.isEmpty())
                wrong << problem;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
        delete sheet;
    }

    // The checkout's payment sheet: each gateway's title ("Card", "PayPal", "ZainCash")
    // right beside its picture, which stands beside its tick box on the page's start side.
    void paymentSheetGatewayTitlesStartBesideTheirPictures_data() { pages_data(); }
    void paymentSheetGatewayTitlesStartBesideTheirPictures()
    {
        QFETCH(bool, arabic);
        PageLanguage::use(arabic);
        configureShop();
        auto *sheet = new PaymentMethodBottomSheetWidget(false);
        sheet->setParent(m_nav);
        sheet->resize(400, std::max(sheet->sizeHint().height(), 600));
        sheet->show();
        QCoreApplication::processEvents();

        const QList<CustomCheckBoxWidget *> rows = sheet->gatewayRows();
        QStringList titles;
        for (const CustomCheckBoxWidget *row : rows)
            titles << row->titleLabel()->text();
        QCOMPARE(titles, QStringList({QStringLiteral("Card"), QStringLiteral("PayPal"), QStringLiteral("ZainCash")}));
        QStringList wrong;
        for (CustomCheckBoxWidget *row : rows) {
            QVERIFY(row->isVisibleTo(sheet));
            const QRect box = boxIn(row->box(), row);
            const QRect picture = boxIn(row->picture(), row);
            QVERIFY2(arabic ? box.x() > picture.x() : box.x() < picture.x(),
                     qPrintable(row->title() + QStringLiteral(": the tick box is not on the page's start side")));
            if (const QString problem = startsOnPageSide(row->titleLabel(), arabic); !problem.isEmpty())
                wrong << row->title() + QStringLiteral(": ") + problem;
            // The row's spacing lies between the picture and the title.
            if (const QString problem = besidePicture(row->title(), spanIn(row->titleLabel(), row), picture, arabic, 16);
                !problem.isEmpty())
                wrong << problem;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
        delete sheet;
    }

    // Plain labels of both scripts on both pages: the text starts at the page's start
    // side of the box; rich text and a label set left to right (an amount's) alike.
    void labelsStartOnThePageStartSide_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<bool>("leftToRightLabel");
        const QList<std::pair<const char *, QString>> texts{
            {"Latin name", QStringLiteral("Desk lamp")},
            {"Arabic name", QStringLiteral("مصباح مكتب")},
            {"amount", TextDirection::leftToRight(QStringLiteral("$5.00"))},
            {"Arabic amount", TextDirection::leftToRight(QStringLiteral("5.00د.ع"))}};
        for (const bool arabic : {true, false}) {
            for (const auto &[name, text] : texts) {
                const char *page = arabic ? "Arabic page" : "English page";
                QTest::addRow("%s, %s", name, page) << arabic << text << false << false;
                QTest::addRow("%s, %s, rich text", name, page) << arabic << text << true << false;
                QTest::addRow("%s, %s, label set left to right", name, page) << arabic << text << false << true;
            }
        }
    }

    void labelsStartOnThePageStartSide()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, text);
        QFETCH(bool, rich);
        QFETCH(bool, leftToRightLabel);
        PageLanguage::use(arabic);
        QLabel *label = plainLabel(text);
        if (rich) {
            label->setTextFormat(Qt::RichText);
            label->setText(QStringLiteral("<b>") + text + QStringLiteral("</b>"));
        }
        if (leftToRightLabel)
            label->setLayoutDirection(Qt::LeftToRight);
        label->show();
        QCoreApplication::processEvents();
        const QString problem = startsOnPageSide(label, arabic);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A check box's or a radio button's text stands right beside its box, which stands on
    // the page's start side (the style takes the sides from the button's direction).
    void tickBoxTextsStartBesideTheirBox_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("radio");
        for (const bool arabic : {true, false}) {
            for (const bool latin : {true, false}) {
                for (const bool radio : {false, true}) {
                    QTest::addRow("%s, %s, %s", latin ? "Latin" : "Arabic", arabic ? "Arabic page" : "English page",
                                  radio ? "radio button" : "check box")
                        << arabic << (latin ? QStringLiteral("Desk lamp") : QStringLiteral("مصباح مكتب")) << radio;
                }
            }
        }
    }

    void tickBoxTextsStartBesideTheirBox()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, text);
        QFETCH(bool, radio);
        PageLanguage::use(arabic);
        auto *page = new QWidget(m_nav);
        page->setGeometry(0, 0, 400, 60);
        page->show();
        QAbstractButton *button = radio ? static_cast<QAbstractButton *>(new QRadioButton(text, page))
                                        : static_cast<QAbstractButton *>(new QCheckBox(text, page));
        button->setGeometry(20, 10, 300, 40);
        button->show();
        QCoreApplication::processEvents();
        const PaintedSpan span = paintedSpan(paintedRuns(button));
        QVERIFY(!span.empty);
        // The box and the spacing after it take less than 30 px.
        const qreal fromStart = arabic ? button->width() - span.right : span.left;
        QVERIFY2(fromStart > 0 && fromStart < 30,
                 qPrintable(QStringLiteral("drawn from %1 to %2 in %3 px").arg(span.left).arg(span.right).arg(button->width())));
    }

    // A language switch moves the texts shown to the new page's start side.
    void aLanguageSwitchMovesTheTexts()
    {
        PageLanguage::use(false);
        QLabel *label = plainLabel(QStringLiteral("Desk lamp"));
        label->show();
        QCoreApplication::processEvents();
        QCOMPARE(startsOnPageSide(label, false), QString());
        PageLanguage::use(true);
        QCoreApplication::processEvents();
        QCOMPARE(startsOnPageSide(label, true), QString());
        PageLanguage::use(false);
        QCoreApplication::processEvents();
        QCOMPARE(startsOnPageSide(label, false), QString());
    }

    // An alignment the code sets later is placed the same way; a centred one stays
    // centred, and one whose sides the code fixed itself stays as given.
    void laterAlignmentsArePlacedToo()
    {
        PageLanguage::use(true);
        QLabel *label = plainLabel(QStringLiteral("Desk lamp"));
        label->show();
        QCoreApplication::processEvents();
        QCOMPARE(startsOnPageSide(label, true), QString());

        // The trailing side of an Arabic page is its left.
        label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        PaintedSpan span = paintedSpan(paintedRuns(label));
        QVERIFY2(std::abs(span.left - label->contentsRect().x()) <= 2, qPrintable(QString::number(span.left)));

        label->setAlignment(Qt::AlignCenter);
        span = paintedSpan(paintedRuns(label));
        const qreal middle = (span.left + span.right) / 2;
        QVERIFY2(std::abs(middle - label->contentsRect().center().x()) <= 2, qPrintable(QString::number(middle)));
        QCOMPARE(label->alignment(), Qt::AlignCenter);

        label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        span = paintedSpan(paintedRuns(label));
        QVERIFY2(std::abs(span.left - label->contentsRect().x()) <= 2, qPrintable(QString::number(span.left)));
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);

        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        QCOMPARE(startsOnPageSide(label, true), QString());
    }

private:
    // A label 300 px wide on the page (the navigator), with the page's direction.
    QLabel *plainLabel(const QString &text)
    {
        auto *page = new QWidget(m_nav);
        page->setGeometry(0, 0, 400, 60);
        page->show();
        auto *label = new QLabel(text, page);
        label->setGeometry(20, 10, 300, 40);
        return label;
    }

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestStartSideDirection)
#include "tst_start_side_direction.moc"
