// Texts of the shop that hold digits or Latin letters, inside sentences of ours: each
// keeps its own order as one piece, and the sentence around it keeps the order it is
// written in. The views are laid out and painted as on screen, and what they show is
// read in the order the characters stand from left to right.
#include "app_context.h"

#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/widget_style.h"
#include "common/models/order_model.h"
#include "common/models/order_details_model.h"
#include "common/models/shipping_method_model.h"
#include "common/shipping/shipping_method_row.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/profile/profile_model.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/widgets/existing_account_bottom_sheet.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/installment/domain/models/installment_agreement.h"
#include "features/installment/widgets/installment_parts.h"
#include "features/order/widgets/order_widget.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "features/refund/refund_routes.h"
#include "features/refund/screens/refund_details_widget.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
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

#include <algorithm>

namespace {

// Reads a JSON literal into a model for the rows that build their view from data. A literal that
// cannot be read ends the whole run through qFatal with the JSON in the message, so callers use
// the result without a check.
template<typename T>
T recordOf(const Json &json)
{
    const std::optional<T> record = readRecord<T>(JsonValue(json));
    if (!record)
        qFatal("unreadable record in a test case: %s", json.dump().c_str());
    return *record;
}

// Paths under which the answers are registered with m_backend. The last one ends in a star, so the
// seller's id is not spelled out in it.
const QString kCart = QStringLiteral("/api/v1/cart");
const QString kChosen = QStringLiteral("/api/v1/shipping-method/chosen");
const QString kBySeller = QStringLiteral("/api/v1/shipping-method/by-seller/*");
const QString kRefundDetails = QStringLiteral("/api/v1/customer/order/refund-details");

} // namespace

// One data-driven test: the row's `view` picks the widget to build, and the reading and comparing
// at the end is shared by all views. A new view needs a branch that sets `painted`, and `owned`
// too when the test makes the widget itself.
class TestTextIsolates : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made anew in init() and deleted in cleanup(), which Qt Test runs around each data row, so no
    // page is carried from one row to the next.
    Navigator *m_nav = nullptr;

    // The cart page with one shop group whose chosen method takes `duration`, once its
    // loads have answered.
    CartScreen *cartWithDuration(const QString &duration)
    {
        // Only the two shipping keys differ from the fixture.
        Json config = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        config["shipping_method"] = "sellerwise_shipping";
        config["inhouse_selected_shipping_type"] = "order_wise";
        auto *splash = runController<SplashController>();
        splash->configModel = readRecord<ConfigModel>(JsonValue(config));
        if (!splash->configModel)
            return nullptr;
        // The three answers hang together by their ids: "g-1" ties the cart line to the chosen
        // method, and 42 ties that choice to the entry in the method list. Change one and its
        // partner must follow.
        m_backend.onJson("GET", kCart,
                         Json::array({Json{{"id", 1},
                                           {"product_id", 101},
                                           {"name", "Desk lamp"},
                                           {"seller_id", 4},
                                           {"seller_is", "seller"},
                                           {"price", 10},
                                           {"quantity", 1},
                                           {"discount", 0},
                                           {"tax", 0},
                                           {"tax_model", "exclude"},
                                           {"cart_group_id", "g-1"},
                                           {"shop_info", "Lamps"},
                                           {"shipping_type", "order_wise"},
                                           {"product", {{"minimum_order_qty", 1}, {"total_current_stock", 5}}},
                                           {"product_type", "physical"},
                                           {"slug", "desk-lamp"},
                                           {"is_checked", 1}}}));
        m_backend.onJson("GET", kChosen,
                         Json::array({Json{{"id", 1},
                                           {"cart_group_id", "g-1"},
                                           {"shipping_method_id", 42},
                                           {"shipping_cost", "5.00"},
                                           {"is_check_item_exist", 1}}}));
        // The duration is the only value that varies between the rows; it has to reach the label
        // through this list.
        m_backend.onJson("GET", kBySeller,
                         Json::array({Json{{"id", 42}, {"title", "Express"}, {"cost", 5}, {"duration", duration.toStdString()}}}));
        // Clears what an earlier row may have left in the controllers, so that the duration shown
        // comes from the answers set above. waitFor blocks until forgetCart has finished, so the
        // resets after it are not overtaken by it.
        QCoro::waitFor(runController<CartController>()->forgetCart());
        runController<CartController>()->shippingFetchPending = true;
        runController<ShippingController>()->shippingList.reset();
        runController<ShippingController>()->chosenShippingList.clear();
        // Opened last, once the answers and the emptied controllers are in place, because the
        // page's loads depend on both.
        m_nav->pushNamed(CartRoutes::cart, CartArgs{true});
        auto *screen = qobject_cast<CartScreen *>(m_nav->topPage());
        if (!screen)
            return nullptr;
        // The label alone is not enough: one that appears while a load is still running could be
        // replaced when that load ends, leaving the caller with a dead pointer. So both
        // controllers must be idle as well. After five seconds the helper gives up and returns
        // null, which the caller reports.
        const bool settled = QTest::qWaitFor(
            [&] {
                return screen->groupPart(0, QStringLiteral("chosenShippingTime")) != nullptr
                       && !runController<CartController>()->isLoading && !runController<ShippingController>()->isLoading;
            },
            5000);
        return settled ? screen : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With animations off, a view is painted in its final state and not halfway into it.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        // The backend has to be listening before the program is started against it. A failure here
        // makes Qt Test skip all the rows.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // The program's style, which lays the texts of labels and buttons out.
        ThemeController::applyToApplication(light());
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(460, 900);
        m_nav->show();
    }

    void cleanup()
    {
        // Takes the pushed pages with it, and also a widget parented to it that a failed check
        // left undeleted.
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
        // Runs after failed rows too, so an Arabic row cannot leave its language behind for the
        // next.
        PageLanguage::use(false);
    }

    // `piece` is the shop's text, `pieceShown` how it must stand on screen read from left
    // to right (one piece in its own direction); `before` is a part of our sentence
    // written before it ("key:" and its key, or as written), which stands on its right in
    // a sentence read right to left (`rightToLeft`) and on its left otherwise; `after`
    // (when not empty) one written after it, on the other side.
    void shopTextsKeepTheirOrderInsideOurSentences_data()
    {
        // The names in this column are compared letter by letter in the test, and a name that
        // matches no branch there builds the order line. `rightToLeft` describes the sentence, not
        // the page, which is why it can differ from `arabic`.
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("pieceShown");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("rightToLeft");
        const QString arabicDays = QStringLiteral("3-5 أيام");
        // "أيام" from its last letter to its first, then the digits left to right.
        const QString arabicDaysShown = QStringLiteral("مايأ3-5");

        // Expected from left to right: our word for days, then 3-5days, then our words for
        // shipping time. If the piece were not kept apart, the right to left line would treat
        // digits and Latin word as separate runs and put the word to the left of the digits. The
        // shown form has no space because it is compared with what visualOrder returns.
        QTest::newRow("cart shipping time, Arabic page, Latin duration")
            << "cart shipping time" << true << "3-5 days" << "3-5days" << "key:shipping_time" << "key:days" << true;
        // The mirror case: shipping time on the left, the Arabic duration in the middle with its
        // digits on the right, our word for days on the right.
        QTest::newRow("cart shipping time, English page, Arabic duration")
            << "cart shipping time" << false << arabicDays << arabicDaysShown << "key:shipping_time" << "key:days" << false;
        // The method's row: "(Duration ...)" is English and reads left to right on both pages.
        QTest::newRow("shipping method row, Arabic page, Arabic duration")
            << "shipping method row" << true << arabicDays << arabicDaysShown << "Duration" << "" << false;
        QTest::newRow("shipping method row, Arabic page, Latin duration")
            << "shipping method row" << true << "3-5 days" << "3-5days" << "Duration" << "" << false;
        // "#" is written before the order's number: on an Arabic page it stands on its right.
        QTest::newRow("refund order id, Arabic page")
            << "refund order id" << true << "100231" << "100231" << "#" << "" << true;
        QTest::newRow("refund order id, English page")
            << "refund order id" << false << "100231" << "100231" << "#" << "" << false;
        // Pieces of the order views must be plain numbers: the test turns them into ids with
        // toLongLong, which gives 0 for other text.
        QTest::newRow("instalment order, Arabic page") << "instalment order" << true << "100231" << "100231" << "#" << ""
                                                       << true;
        QTest::newRow("order card, Arabic page") << "order card" << true << "100231" << "100231" << "#" << "" << true;
        // An address that starts with digits: "@" and the rest stay after them.
        QTest::newRow("existing account e-mail, Arabic page")
            << "existing account e-mail" << true << "07801234@mail.com" << "07801234@mail.com"
            << "key:it_looks_like_the_email" << "key:already_used_existing_account" << true;
        QTest::newRow("order line variant, Arabic page")
            << "order line variant" << true << "XL-42" << "XL-42" << "key:variations" << "" << true;
    }

    void shopTextsKeepTheirOrderInsideOurSentences()
    {
        QFETCH(QString, view);
        QFETCH(bool, arabic);
        QFETCH(QString, piece);
        QFETCH(QString, pieceShown);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, rightToLeft);
        // Set before any view is built, so that its texts are made in the row's language.
        PageLanguage::use(arabic);

        QWidget *painted = nullptr;    // what is painted
        QWidget *owned = nullptr;      // made here, deleted here
        if (view == QLatin1String("cart shipping time")) {
            CartScreen *screen = cartWithDuration(piece);
            QVERIFY2(screen, "the cart did not show its chosen method");
            painted = screen->groupPart(0, QStringLiteral("chosenShippingTime"));
        } else if (view == QLatin1String("shipping method row")) {
            // A Latin title beside an Arabic duration, an Arabic one beside a Latin duration.
            const QString title = TextDirection::of(piece, Qt::LeftToRight) == Qt::RightToLeft ? QStringLiteral("Express")
                                                                                              : QStringLiteral("شحن سريع");
            owned = new ShippingMethodRow(recordOf<ShippingMethodModel>(
                {{"id", 1}, {"title", title.toStdString()}, {"cost", 5}, {"duration", piece.toStdString()}}));
            // The whole row is painted, not a single label, so the piece is searched for among the
            // row's other texts.
            painted = owned;
        } else if (view == QLatin1String("refund order id")) {
            // Registered before the page is pushed. The request and the order line carry the same
            // order id, and 41 links the request, the line and the page's arguments.
            m_backend.onJson("GET", kRefundDetails,
                             Json{{"product_price", 12.5},
                                  {"quntity", 1},
                                  {"product_total_discount", 0},
                                  {"product_total_tax", 0},
                                  {"subtotal", 12.5},
                                  {"coupon_discount", 0},
                                  {"refund_amount", 12.5},
                                  {"refund_request", Json::array({Json{{"id", 9},
                                                                       {"order_details_id", 41},
                                                                       {"status", "pending"},
                                                                       {"amount", 12.5},
                                                                       {"order_id", piece.toLongLong()},
                                                                       {"refund_reason", "Cracked"},
                                                                       {"created_at", "2026-04-02T10:00:00.000000Z"}}})}});
            const OrderDetailsModel line = recordOf<OrderDetailsModel>({{"id", 41},
                                                                        {"order_id", piece.toLongLong()},
                                                                        {"qty", 1},
                                                                        {"price", 12.5},
                                                                        {"tax", 0},
                                                                        {"discount", 0},
                                                                        {"created_at", "2026-03-30T09:00:00.000000Z"}});
            m_nav->pushNamed(RefundRoutes::details, RefundDetailsArgs{41, line});
            auto *page = qobject_cast<RefundDetailsWidget *>(m_nav->topPage());
            QVERIFY(page);
            // The label may exist only once the details have arrived, so this polls instead of
            // checking once.
            QTRY_VERIFY(page->orderIdLabel());
            painted = page->orderIdLabel();
        } else if (view == QLatin1String("instalment order")) {
            InstallmentAgreement plan;
            plan.id = 1;
            plan.order_id = piece.toLongLong();
            plan.months = 3;
            owned = new InstallmentSummary(plan);
            painted = static_cast<InstallmentSummary *>(owned)->orderLabel();
        } else if (view == QLatin1String("order card")) {
            owned = new OrderWidget(recordOf<Orders>({{"id", piece.toLongLong()},
                                                      {"order_status", "pending"},
                                                      {"order_amount", 20},
                                                      {"discount_amount", 0},
                                                      {"shipping_cost", 0},
                                                      {"extra_discount", 0},
                                                      {"created_at", "2026-05-10T08:30:00"}}),
                                    nullptr);
            painted = static_cast<OrderWidget *>(owned)->titleLabel();
        } else if (view == QLatin1String("existing account e-mail")) {
            ExistingAccountArgs args;
            args.profile = recordOf<ProfileModel>({{"id", 3}, {"f_name", "Ali"}, {"l_name", "Hassan"}, {"email", piece.toStdString()}});
            owned = new ExistingAccountBottomSheet(args, AuthControllers{});
            // The label is found by its text. Isolate marks are removed first, so that marks
            // inside the address cannot hide the match. If no label matches, `painted` stays null
            // and the check below reports it.
            for (QLabel *label : owned->findChildren<QLabel *>())
                if (TextDirection::withoutIsolates(label->text()).contains(piece))
                    painted = label;
        } else {
            OrderDetailsWidget::Params card;
            card.line = recordOf<OrderDetailsModel>({{"id", 5}, {"qty", 1}, {"price", 12.5}, {"tax", 0}, {"discount", 0}, {"variant", piece.toStdString()}});
            owned = new OrderDetailsWidget(card);
            painted = static_cast<OrderDetailsWidget *>(owned)->variantLabel();
        }
        if (owned) {
            // From here on the navigator owns the widget, so a check that returns early does not
            // leak it. setParent also hides a widget, hence the show() below.
            owned->setParent(m_nav);
            // Wide enough for the sentence to stay on one line: the order of one line is read.
            const int width = view == QLatin1String("existing account e-mail") ? 1200 : 440;
            // heightForWidth gives -1 for a widget whose height does not depend on its width; the
            // size hint then decides, with 60 as the least. With -1 and a hint of 40 the height is
            // 60.
            owned->resize(width, std::max(owned->heightForWidth(width), std::max(owned->sizeHint().height(), 60)));
            owned->show();
        }
        QVERIFY2(painted, qPrintable(view + QStringLiteral(": nothing shows the text")));
        // Lets pending layout and resize events run before the text is read.
        QCoreApplication::processEvents();
        QVERIFY2(painted->isVisibleTo(m_nav), qPrintable(view + QStringLiteral(" is not shown")));

        const QString onScreen = visualOrder(paintedRuns(painted));
        const qsizetype at = onScreen.indexOf(pieceShown);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1: \"%2\" is not one piece in its own order: %3")
                                         .arg(view, piece, onScreen)));
        // Our words: "key:" and a key of the language files, or written as they stand.
        const auto ours = [](const QString &word) {
            // "key:days" looks up the translation of "days", while "#" or "Duration" is used as
            // written. Both then go through PageLanguage::shown, to be compared in the form they
            // have on screen.
            const QLatin1String key("key:");
            return PageLanguage::shown(word.startsWith(key) ? getTranslated(word.mid(key.size()).toUtf8().constData()) : word);
        };
        const QString beforeShown = ours(before);
        const qsizetype beforeAt = onScreen.indexOf(beforeShown);
        QVERIFY2(beforeAt >= 0, qPrintable(QStringLiteral("%1: %2 not in %3").arg(view, beforeShown, onScreen)));
        // Taking the number and its sign alone: on an Arabic page the screen reads 100231#, so at
        // is 0, beforeAt is 6 and the comparison is true; in English it reads #100231, with 1 and
        // 0, and is false. Each must equal `rightToLeft`.
        QVERIFY2((beforeAt > at) == rightToLeft,
                 qPrintable(QStringLiteral("%1: %2 is on the wrong side of %3: %4").arg(view, beforeShown, pieceShown, onScreen)));
        if (!after.isEmpty()) {
            const QString afterShown = ours(after);
            // Searched from the end, so that in a left to right sentence an earlier occurrence of
            // the same word does not count as the one after the piece.
            const qsizetype afterAt = onScreen.lastIndexOf(afterShown);
            QVERIFY2(afterAt >= 0, qPrintable(QStringLiteral("%1: %2 not in %3").arg(view, afterShown, onScreen)));
            // The comparison is turned round from the one for `before`: a following part stands on
            // the left when the sentence reads right to left.
            QVERIFY2((afterAt < at) == rightToLeft,
                     qPrintable(QStringLiteral("%1: %2 is on the wrong side of %3: %4").arg(view, afterShown, pieceShown, onScreen)));
        }
        // Reached only when every check has passed. Deleting the widget takes it out of the
        // navigator's children, so cleanup() does not delete it again; for the views on a pushed
        // page it is null and nothing happens.
        delete owned;
    }
};

QORVEL_TEST_MAIN(TestTextIsolates)
#include "tst_text_isolates.moc"
