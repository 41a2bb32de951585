// How the in-app browser reads the addresses a gateway sends its window to: only a
// page of the backend itself ends a payment, and its path and query say how; and
// whether a success address says that a guest's order made an account.
#include "helper/payment_return.h"

#include "test_env.h"

using Outcome = PaymentReturn::Outcome;
Q_DECLARE_METATYPE(PaymentReturn::Outcome)

class PaymentReturnTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classify_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::addColumn<Outcome>("outcome");
        const QString base = QStringLiteral("https://shop.example");

        // The backend's own return pages.
        QTest::newRow("success page") << base << "https://shop.example/payment-success" << Outcome::success;
        QTest::newRow("fail page") << base << "https://shop.example/payment-fail" << Outcome::fail;
        QTest::newRow("cancel page") << base << "https://shop.example/payment-cancel" << Outcome::cancel;
        QTest::newRow("word in the query") << base << "https://shop.example/payment?flag=success&token=9"
                                           << Outcome::success;
        QTest::newRow("failed in the query") << base << "https://shop.example/web-payment?status=failed"
                                             << Outcome::fail;
        QTest::newRow("no word") << base << "https://shop.example/payment/stripe/pay?token=9" << Outcome::none;
        // Tested in order: success before fail, fail before cancel.
        QTest::newRow("success and fail") << base << "https://shop.example/payment-success?fail=0" << Outcome::success;
        QTest::newRow("fail and cancel") << base << "https://shop.example/payment-fail?cancel=1" << Outcome::fail;
        QTest::newRow("all three") << base << "https://shop.example/cancel/fail/success" << Outcome::success;
        // Case-sensitive words; the host and the scheme as the web reads them.
        QTest::newRow("word in capitals") << base << "https://shop.example/payment-SUCCESS" << Outcome::none;
        QTest::newRow("Success capitalised") << base << "https://shop.example/Success" << Outcome::none;
        QTest::newRow("host in capitals") << base << "HTTPS://SHOP.EXAMPLE/payment-success" << Outcome::success;
        QTest::newRow("base in capitals") << "https://Shop.Example" << "https://shop.example/payment-fail"
                                          << Outcome::fail;
        // Only the path and the query count, not the fragment.
        QTest::newRow("word in the fragment") << base << "https://shop.example/pay#success" << Outcome::none;

        // A gateway's page that carries the return addresses in its query ends nothing.
        QTest::newRow("return address in a gateway's query")
            << base << "https://pay.gateway.example/checkout?callback=https://shop.example/payment-success"
            << Outcome::none;
        QTest::newRow("encoded return address in a gateway's query")
            << base
            << "https://pay.gateway.example/checkout?success_url=https%3A%2F%2Fshop.example%2Fpayment-success"
               "&cancel_url=https%3A%2F%2Fshop.example%2Fpayment-cancel"
            << Outcome::none;
        QTest::newRow("base in a gateway's path") << base << "https://pay.gateway.example/https://shop.example/success"
                                                  << Outcome::none;
        // Look-alike hosts.
        QTest::newRow("host with more after it") << base << "https://shop.example.evil.example/payment-success"
                                                 << Outcome::none;
        QTest::newRow("host in the user part") << base << "https://shop.example@evil.example/payment-success"
                                               << Outcome::none;
        QTest::newRow("user part on the backend") << base << "https://someone@shop.example/payment-success"
                                                  << Outcome::none;
        QTest::newRow("port run into a host") << "http://127.0.0.1:8080"
                                              << "http://127.0.0.1:8080.evil.example/payment-success" << Outcome::none;
        QTest::newRow("port then a look-alike") << "http://127.0.0.1:8080"
                                                << "http://127.0.0.1:8080@evil.example/payment-success" << Outcome::none;
        // Another port or scheme is another origin; a port left out is the scheme's own.
        QTest::newRow("other port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8081/payment-success"
                                    << Outcome::none;
        QTest::newRow("same port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/payment-success"
                                   << Outcome::success;
        QTest::newRow("other scheme") << base << "http://shop.example/payment-success" << Outcome::none;
        QTest::newRow("default port written") << base << "https://shop.example:443/payment-success"
                                              << Outcome::success;
        QTest::newRow("default port in the base") << "https://shop.example:443" << "https://shop.example/payment-cancel"
                                                  << Outcome::cancel;
        QTest::newRow("http's default port") << "http://shop.example" << "http://shop.example:80/payment-fail"
                                             << Outcome::fail;
        QTest::newRow("https on http's port") << base << "https://shop.example:80/payment-success" << Outcome::none;
        // A base URL with a path: the return pages stand under it, at a "/" boundary.
        const QString withPath = QStringLiteral("https://shop.example/backend");
        QTest::newRow("under the base path") << withPath << "https://shop.example/backend/payment-success"
                                             << Outcome::success;
        QTest::newRow("base path with a slash") << "https://shop.example/backend/"
                                                << "https://shop.example/backend/payment-fail" << Outcome::fail;
        QTest::newRow("the base path itself") << withPath << "https://shop.example/backend?flag=cancel"
                                              << Outcome::cancel;
        QTest::newRow("beside the base path") << withPath << "https://shop.example/backend-old/payment-success"
                                              << Outcome::none;
        QTest::newRow("above the base path") << withPath << "https://shop.example/payment-success" << Outcome::none;
        // Nothing to go on.
        QTest::newRow("not a web address") << base << "javascript:alert('success')" << Outcome::none;
        QTest::newRow("empty address") << base << "" << Outcome::none;
        QTest::newRow("no base URL") << "" << "https://shop.example/payment-success" << Outcome::none;
    }

    void classify()
    {
        QFETCH(QString, base);
        QFETCH(QString, url);
        QFETCH(Outcome, outcome);
        QCOMPARE(PaymentReturn::classify(QUrl(url), QUrl(base)), outcome);
    }

    void isNewUser_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("newUser");
        QTest::newRow("new_user=1") << "https://shop.example/payment-success?flag=success&new_user=1" << true;
        QTest::newRow("first part") << "https://shop.example/payment-success?new_user=1&flag=success" << true;
        QTest::newRow("new_user=0") << "https://shop.example/payment-success?new_user=0" << false;
        QTest::newRow("new_user=true") << "https://shop.example/payment-success?new_user=true" << false;
        QTest::newRow("new_user=11") << "https://shop.example/payment-success?new_user=11" << false;
        QTest::newRow("no query") << "https://shop.example/payment-success" << false;
        QTest::newRow("no new_user") << "https://shop.example/payment-success?flag=success" << false;
        QTest::newRow("empty query") << "https://shop.example/payment-success?" << false;
        // The first "new_user" of two pieces decides.
        QTest::newRow("first decides, 0") << "https://shop.example/s?new_user=0&new_user=1" << false;
        QTest::newRow("first decides, 1") << "https://shop.example/s?new_user=1&new_user=0" << true;
        QTest::newRow("three pieces do not decide") << "https://shop.example/s?new_user=1=2&new_user=1" << true;
        QTest::newRow("without a value") << "https://shop.example/s?new_user&new_user=1" << true;
        QTest::newRow("another key") << "https://shop.example/s?is_new_user=1" << false;
        // Only between the first and the second "?".
        QTest::newRow("after a second ?") << "https://shop.example/s?flag=success?new_user=1" << false;
        QTest::newRow("before a second ?") << "https://shop.example/s?new_user=1?x=2" << true;
        QTest::newRow("in the fragment") << "https://shop.example/s?flag=1#new_user=1" << false;
    }

    void isNewUser()
    {
        QFETCH(QString, url);
        QFETCH(bool, newUser);
        QCOMPARE(PaymentReturn::isNewUser(url), newUser);
    }
};

QORVEL_TEST_MAIN(PaymentReturnTest)
#include "tst_payment_return.moc"
