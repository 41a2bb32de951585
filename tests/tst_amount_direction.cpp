// Amounts, percentages and phone numbers read left to right inside the sentences that
// hold them, on an Arabic and on an English page, with a symbol of either script ("$",
// "د.ع") written before the number and after it: the views are laid out and painted as on
// screen, and what they show is read in the order the characters stand from left to
// right.
#include "app_context.h"
#include "common/basewidget/code_picker_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/widget_style.h"
#include "common/models/address_model.h"
#include "common/models/cart_model.h"
#include "features/cart/widgets/cart_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/checkout/widgets/shipping_details_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_card.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_apply_widget.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/loyalty_point/domain/models/loyalty_point_model.h"
#include "features/loyalty_point/widgets/loyalty_point_widget.h"
#include "common/models/product.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include "fake_backend.h"
#include "page_language.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// `with`: what the record reads with besides its JSON (a cart line's configuration).
template<typename T, typename... With>
T recordOf(const Json &json, const With &...with)
{
    const std::optional<T> record = readRecord<T>(json, with...);
    if (!record)
        qFatal("unreadable record in a test case: %s", json.dump().c_str());
    return *record;
}

// A one-currency shop of two decimals whose symbol is `symbol`, written on the right of
// the number when `right`.
void configureShop(const QString &symbol, bool right)
{
    Json config = {{"unit", Json::array()},
                   {"currency_model", "single_currency"},
                   {"currency_symbol_position", right ? "right" : "left"},
                   {"decimal_point_settings", 2}};
    config["currency_list"] = Json::array({{{"id", 1}, {"code", "USD"}, {"symbol", symbol.toStdString()}, {"exchange_rate", 1}}});
    auto *splash = navigatorKey.currentContext()->read<SplashController>();
    splash->configModel = recordOf<ConfigModel>(config);
    splash->usdCurrency = splash->configModel->currency_list->at(0);
    splash->myCurrency = splash->configModel->currency_list->at(0);
}

// An amount as it must stand on screen on either page: its sign, then the number and
// the symbol on the side the shop puts it, one piece read left to right.
QString shownAmount(const QString &sign, const QString &number, const QString &symbol, bool right)
{
    return right ? sign + number + PageLanguage::shown(symbol) : sign + PageLanguage::shown(symbol) + number;
}

// The label of `view` whose text holds `needle` (isolates aside).
QLabel *labelHolding(QWidget *view, const QString &needle)
{
    for (QLabel *label : view->findChildren<QLabel *>()) {
        if (label->isVisibleTo(view) && TextDirection::withoutIsolates(label->text()).contains(needle))
            return label;
    }
    return nullptr;
}

} // namespace

class TestAmountDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        WidgetStyle::setAnimationsEnabledForTesting(false);
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // The program's style, which lays the texts of labels and buttons out.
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

    // The texts of the money road that hold an amount or a percentage. `word` is a word of
    // the sentence around the amount (empty: the amount stands alone); `wordFirst` says
    // whether the sentence writes it before the amount. The sentence reads in the page's
    // direction, so the word stands on the amount's left on an English page exactly when
    // it comes first, and on its right on an Arabic one; a sentence of English words kept
    // as they stand reads left to right on either page.
    void amountsReadLeftToRightInEverySentence_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("rightSymbol");
        const QStringList views{QStringLiteral("coupon row"), QStringLiteral("instalment offer"),
                                QStringLiteral("cart line tax"), QStringLiteral("cart line shipping"),
                                QStringLiteral("percentage badge"), QStringLiteral("amount badge")};
        for (const QString &view : views) {
            for (const bool arabic : {true, false}) {
                // A symbol of either script on either side of the number.
                for (const bool arabicSymbol : {true, false}) {
                    for (const bool right : {true, false}) {
                        QTest::addRow("%s, %s page, %s %s", qPrintable(view), arabic ? "Arabic" : "English",
                                      arabicSymbol ? "dinar sign" : "dollar sign", right ? "after" : "before")
                            << view << arabic << (arabicSymbol ? QStringLiteral("د.ع") : QStringLiteral("$")) << right;
                    }
                }
            }
        }
    }

    void amountsReadLeftToRightInEverySentence()
    {
        QFETCH(QString, view);
        QFETCH(bool, arabic);
        QFETCH(QString, symbol);
        QFETCH(bool, rightSymbol);
        PageLanguage::use(arabic);
        configureShop(symbol, rightSymbol);

        QWidget *widget = nullptr;
        QString needle;  // the amount's own characters, to find the label that shows it
        QString amount;  // how the amount must stand
        QString word;
        bool wordFirst = false;
        bool englishSentence = false;
        if (view == QLatin1String("coupon row")) {
            auto *coupons = runController<CouponController>();
            coupons->couponCode = QStringLiteral("SAVE10");
            coupons->discount = Money(5200);
            widget = new CouponApplyWidget;
            needle = QStringLiteral("5,200.00");
            amount = shownAmount(QStringLiteral("-"), needle, symbol, rightSymbol);
            // " off)" stands as it is: the sentence reads as English on either page.
            word = QStringLiteral("off");
            englishSentence = true;
        } else if (view == QLatin1String("instalment offer")) {
            runController<InstallmentController>()->installmentPreview = recordOf<InstallmentPreview>(
                {{"available", true}, {"percentage", "10"}, {"months", 4}, {"monthly_amount", 28600}});
            widget = new PaymentMethodBottomSheetWidget(false);
            needle = QStringLiteral("28,600.00");
            amount = shownAmount(QString(), needle, symbol, rightSymbol);
            word = getTranslated("monthly");
        } else if (view.startsWith(QLatin1String("cart line"))) {
            const CartModel line = recordOf<CartModel>({{"id", 1},
                                                        {"product_id", 7},
                                                        {"name", "Desk lamp"},
                                                        {"seller_id", 4},
                                                        {"seller_is", "seller"},
                                                        {"shop_info", "Lamps"},
                                                        {"price", 29},
                                                        {"quantity", 1},
                                                        {"discount", 0},
                                                        {"tax", 0},
                                                        {"tax_model", "exclude"},
                                                        {"cart_group_id", "g-1"},
                                                        {"shipping_cost", "0"},
                                                        {"shipping_type", "product_wise"},
                                                        {"product_type", "physical"},
                                                        {"is_checked", 1}},
            nullptr);
            widget = new CartWidget(line, 0);
            const bool tax = view.endsWith(QLatin1String("tax"));
            word = getTranslated(tax ? "tax" : "shipping_cost");
            wordFirst = true;
            needle = QStringLiteral("0.00");
            amount = shownAmount(QString(), needle, symbol, rightSymbol);
            // Both rows show 0.00: the label is the one with the row's own word.
            needle = word;
        } else {
            const bool percent = view == QLatin1String("percentage badge");
            Json product = {{"id", 7},           {"slug", "p-7"},          {"name", "Desk lamp"},
                            {"product_type", "physical"}, {"unit_price", 100}, {"current_stock", 5},
                            {"rating", Json::array()},    {"reviews_count", 0}, {"thumbnail_full_url", nullptr}};
            product["clearance_sale"] = {{"discount_amount", percent ? 10 : 15},
                                         {"discount_type", percent ? "percentage" : "flat"}};
            // The clearance card's badge is a label: the program's style lays it out.
            widget = new ClearanceSaleWidget(recordOf<Product>(product), false);
            amount = percent ? QStringLiteral("-10.00%") : shownAmount(QStringLiteral("-"), QStringLiteral("15.00"), symbol, rightSymbol);
        }
        widget->setParent(m_nav);
        widget->resize(400, std::max(widget->heightForWidth(400), std::max(widget->sizeHint().height(), 120)));
        widget->show();
        QCoreApplication::processEvents();

        QList<PaintedRun> runs;
        if (needle.isEmpty()) {
            // A badge painted by its view: every run of the card, the badge's among them.
            runs = paintedRuns(widget);
        } else {
            QLabel *label = labelHolding(widget, needle);
            QVERIFY2(label, qPrintable(view + QStringLiteral(": no label holds ") + needle));
            runs = paintedRuns(label);
        }
        const QString onScreen = visualOrder(runs);
        const qsizetype at = onScreen.indexOf(amount);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1 does not read %2 left to right: %3").arg(view, amount, onScreen)));
        if (word.isEmpty())
            return;
        const qsizetype wordAt = onScreen.indexOf(PageLanguage::shown(word));
        QVERIFY2(wordAt >= 0, qPrintable(QStringLiteral("%1: %2 not in %3").arg(view, word, onScreen)));
        // Read in the page's direction: on an English page what comes first stands on the left.
        const bool wordOnTheLeft = wordAt < at;
        QVERIFY2(wordOnTheLeft == (wordFirst != (arabic && !englishSentence)),
                 qPrintable(QStringLiteral("%1: the sentence is turned around: %2").arg(view, onScreen)));
        delete widget;
    }

    // A phone number, a dial code and a signed count of points are one piece read left to
    // right, their plus first.
    void numbersReadLeftToRight_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("arabic");
        for (const char *view : {"checkout address card", "sign-in dial code", "points history"}) {
            QTest::addRow("%s, Arabic page", view) << QString::fromLatin1(view) << true;
            QTest::addRow("%s, English page", view) << QString::fromLatin1(view) << false;
        }
    }

    void numbersReadLeftToRight()
    {
        QFETCH(QString, view);
        QFETCH(bool, arabic);
        PageLanguage::use(arabic);
        QString number;
        QWidget *widget = nullptr;
        if (view == QLatin1String("checkout address card")) {
            number = QStringLiteral("+9647801234567");
            const AddressModel address = recordOf<AddressModel>({{"id", 3},
                                                                 {"address_type", "home"},
                                                                 {"contact_person_name", "Ali Hassan"},
                                                                 {"phone", number.toStdString()},
                                                                 {"address", "Karrada, Baghdad"}});
            auto *part = new AddressPart(QStringLiteral("assets/images/delivery_to.png"), "delivery_to", 3, [] {});
            part->showAddress(&address);
            widget = part;
        } else if (view == QLatin1String("sign-in dial code")) {
            number = QStringLiteral("+964");
            widget = new CodePickerWidget(CodePickerWidget::Params{.initialSelection = QStringLiteral("IQ")});
        } else {
            number = QStringLiteral("+10");
            widget = new LoyaltyPointWidget(recordOf<LoyaltyPointList>({{"id", 1},
                                                                       {"credit", 10},
                                                                       {"debit", 0},
                                                                       {"balance", 10},
                                                                       {"transaction_type", "order_place"},
                                                                       {"created_at", "2026-09-02T10:00:00.000000Z"}}),
                                            true);
        }
        widget->setParent(m_nav);
        widget->resize(400, std::max(widget->sizeHint().height(), 40));
        widget->show();
        QCoreApplication::processEvents();
        QList<PaintedRun> runs;
        if (view == QLatin1String("points history")) {
            // The sign and the number are labels of their own, on the row's first line.
            for (const char *name : {"pointSign", "pointNumber"}) {
                auto *part = widget->findChild<QLabel *>(QLatin1String(name));
                QVERIFY(part);
                const int left = part->mapTo(widget, QPoint()).x();
                for (PaintedRun run : paintedRuns(part)) {
                    run.x += left;
                    runs << run;
                }
            }
        } else {
            runs = paintedRuns(widget);
        }
        const QString onScreen = visualOrder(runs);
        QVERIFY2(onScreen.contains(number), qPrintable(view + QStringLiteral(" shows ") + onScreen));
        delete widget;
    }

private:
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestAmountDirection)
#include "tst_amount_direction.moc"
