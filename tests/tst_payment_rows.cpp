// The small views that several payment flows share, offscreen: the gateway row (ticked
// by the checkout's choice, a tap makes it the only choice, its picture's address and
// the placeholder when the picture cannot be had) and the wallet payment dialog (its
// amounts in the shop's format, a negative remainder, its buttons, its busy state).
#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/checkout/widgets/wallet_payment_widget.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class TestPaymentRows : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;

    CheckoutController *checkout() const { return runController<CheckoutController>(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        checkout()->forgetSignedOutPersonsData();
    }

    void cleanup()
    {
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
    }

    void gatewayRowsTickOneAtATime()
    {
        QWidget list;
        auto *column = new QVBoxLayout(&list);
        auto *card = new CustomCheckBoxWidget(0, QString(), QStringLiteral("stripe"), QStringLiteral("Card"));
        auto *paypal = new CustomCheckBoxWidget(1, QString(), QStringLiteral("paypal"), QStringLiteral("PayPal"));
        column->addWidget(card);
        column->addWidget(paypal);
        list.resize(320, 120);
        list.show();
        QVERIFY(!card->isTicked() && !paypal->isTicked());
        QCOMPARE(paypal->titleLabel()->text(), QStringLiteral("PayPal"));

        // Cash on delivery goes when a gateway is chosen.
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        QTest::mouseClick(card, Qt::LeftButton);
        QVERIFY(card->isTicked());
        QVERIFY(!checkout()->codChecked());
        QCOMPARE(checkout()->paymentMethodIndex(), 0);
        QCOMPARE(checkout()->digitalPaymentMethodName(), QStringLiteral("stripe"));

        // The second unticks the first; a tap on the box counts as a tap on the row.
        QTest::mouseClick(paypal, Qt::LeftButton, {}, paypal->box()->geometry().center());
        QVERIFY(paypal->isTicked());
        QVERIFY(!card->isTicked());
        QCOMPARE(checkout()->digitalPaymentMethodName(), QStringLiteral("paypal"));

        // The chosen row tapped again stays chosen; the keyboard chooses too.
        QTest::mouseClick(paypal, Qt::LeftButton);
        QVERIFY(paypal->isTicked());
        QTest::keyClick(card, Qt::Key_Space);
        QVERIFY(card->isTicked());

        // Another way of paying chosen elsewhere unticks the row.
        checkout()->setOfflineChecked(QStringLiteral("wallet"));
        QVERIFY(!card->isTicked() && !paypal->isTicked());
    }

    void gatewayFromTheConfiguration_data()
    {
        QTest::addColumn<bool>("withData");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        QTest::newRow("full") << true << "stripe.png" << "Card" << "https://shop.example/gateways/stripe.png";
        QTest::newRow("no picture named") << true << QString() << "Card" << "https://shop.example/gateways/";
        QTest::newRow("no additional data") << false << QString() << QString() << "https://shop.example/gateways/";
    }

    void gatewayFromTheConfiguration()
    {
        QFETCH(bool, withData);
        QFETCH(QString, image);
        QFETCH(QString, title);
        QFETCH(QString, address);
        PaymentMethods method;
        method.key_name = QStringLiteral("stripe");
        if (withData) {
            AdditionalDatas data;
            data.gateway_title = title;
            if (!image.isEmpty())
                data.gateway_image = image;
            method.additional_datas = data;
        }
        std::unique_ptr<CustomCheckBoxWidget> row(
            CustomCheckBoxWidget::forGateway(2, method, QStringLiteral("https://shop.example/gateways")));
        QCOMPARE(row->index(), 2);
        QCOMPARE(row->icon(), address);
        QCOMPARE(row->title(), title);
        QCOMPARE(row->keyName(), QStringLiteral("stripe"));
    }

    void aPictureThatCannotBeHadShowsThePlaceholder()
    {
        const QString missing = m_backend.baseUrl() + QStringLiteral("/images/no-such-gateway.png");
        CustomCheckBoxWidget row(0, missing, QStringLiteral("stripe"), QStringLiteral("Card"));
        row.resize(320, 40);
        row.show();
        QTRY_COMPARE(row.picture()->state(), CustomImageWidget::State::failed);
    }

    void walletDialogAmounts_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("short") << "100" << "120" << "-20";
        QTest::newRow("enough") << "125.5" << "30.9" << "94.6";
        QTest::newRow("exactly") << "30.9" << "30.9" << "0";
    }

    void walletDialogAmounts()
    {
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(QString, remaining);
        const auto money = [](const QString &text) { return Money::fromText(text).value(); };
        WalletPaymentWidget dialog({}, money(amount), money(balance));
        QCOMPARE(dialog.remainingBalance(), money(remaining));
        QCOMPARE(dialog.balanceText()->text(), PriceConverter::convertPrice(money(balance)));
        QCOMPARE(dialog.orderAmountText()->text(), PriceConverter::convertPrice(money(amount)));
        QCOMPARE(dialog.remainingText()->text(), PriceConverter::convertPrice(money(remaining)));
        QCOMPARE(dialog.titleLabel()->text(), getTranslated("wallet_payment"));
        QCOMPARE(dialog.submitButton()->buttonLabel(), getTranslated("submit"));
        QCOMPARE(dialog.cancelButton()->buttonLabel(), getTranslated("cancel"));
    }

    void walletDialogNegativeRemainderInTheShopsFormat()
    {
        WalletPaymentWidget dialog({}, Money(120), Money(100));
        const QString shown = TextDirection::withoutIsolates(dialog.remainingText()->text());
        QVERIFY2(shown.startsWith(QLatin1Char('-')), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("20")), qPrintable(shown));
    }

    void walletDialogButtons()
    {
        m_nav->resize(480, 700);
        m_nav->show();
        int submitted = 0;
        auto *dialog = new WalletPaymentWidget([&submitted] { ++submitted; }, Money(120), Money(100));
        m_nav->showAnimatedDialog(dialog);
        QPointer<WalletPaymentWidget> alive(dialog);

        // "submit" runs the caller's action and leaves the closing to it.
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QCOMPARE(submitted, 1);
        QCOMPARE(m_nav->topOverlay(), dialog);

        // Busy: "submit" spins and takes no taps.
        dialog->setBusy(true);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QCOMPARE(submitted, 1);
        dialog->setBusy(false);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QCOMPARE(submitted, 2);

        // "cancel" closes it, sending nothing.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!alive);
        QCOMPARE(submitted, 2);
        QVERIFY(!m_nav->hasOverlay());

        // So does the close icon.
        auto *again = new WalletPaymentWidget([&submitted] { ++submitted; }, Money(1), Money(2));
        m_nav->showAnimatedDialog(again);
        QPointer<WalletPaymentWidget> second(again);
        again->closeButton()->click();
        QTRY_VERIFY(!second);
        QCOMPARE(submitted, 2);
    }
};

QORVEL_TEST_MAIN(TestPaymentRows)
#include "tst_payment_rows.moc"
