/*
 * Tests the shared widgets one behaviour at a time, mostly by building one, clicking or changing
 * it, and reading back its state or its drawn pixels. Before each test, init() shows a new 800 by
 * 600 navigator and attaches it to the global key; cleanup() removes both. Tests that need a page
 * to leave put their widget into a stack of two pages and then look at the depth and the top
 * route. Language, theme and animation switches are global and are not renewed between tests, so a
 * test that changes one puts it back itself. Results that arrive through the event loop are polled
 * with the QTRY macros, the others are checked at once.
 */
#include "test_env.h"
#include "windows_shown.h"

#include "app_context.h"
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_directionality_widget.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/product_row_parts.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/sideways_strip.h"
#include "common/basewidget/show_animated_dialog.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "theme/theme_palette.h"

#include <QVBoxLayout>
#include <QSignalSpy>
#include <QLabel>
#include <QPointer>
#include <QRawFont>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Every opaque pixel of the picture has this colour.
bool paintedOnlyIn(const QImage &image, QColor color)
{
    // Counting the opaque pixels makes a blank or fully transparent picture fail instead of
    // passing for want of a wrong pixel.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Soft edges are partly transparent and their colour is rounded, so only pixels with
            // an alpha of 250 or more are judged.
            if (c.alpha() < 250)
                continue;
            ++opaque;
            // Each channel may be off by 2: for a red of 0x12, which is 18, values from 16 to 20
            // pass.
            if (qAbs(c.red() - color.red()) > 2 || qAbs(c.green() - color.green()) > 2
                || qAbs(c.blue() - color.blue()) > 2)
                return false;
        }
    return opaque > 0;
}

// The widget has no parent; the callers hand it to the navigator's push(). The object name tells
// pages apart.
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

} // namespace

// The test framework runs the slots in the order they stand here, with init() and cleanup() around
// each test and each of its data rows.
class TestWidgets : public QObject
{
    Q_OBJECT

private:
    // Turns null by itself when the navigator is destroyed, so it does not dangle between
    // cleanup() and the next init().
    QPointer<Navigator> m_nav;

    // A window with a navigator on the root context, two pages deep: "Home" under
    // "Orders", which holds `content`.
    void openOrdersWith(QWidget *content)
    {
        m_nav->push(page(QStringLiteral("Home")), QStringLiteral("Home"));
        auto *orders = page(QStringLiteral("Orders"));
        auto *layout = new QVBoxLayout(orders);
        // The layout makes the page the parent of the content. Tests therefore create the content
        // with new and do not delete it.
        layout->addWidget(content);
        m_nav->push(orders, QStringLiteral("Orders"));
        // A failure here ends only this helper; the calling test still runs on, already marked as
        // failed.
        QCOMPARE(m_nav->depth(), 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Loaded once for all tests. The translated texts expected in the data tables are English
        // for this reason.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    void init()
    {
        m_nav = new Navigator;
        m_nav->resize(800, 600);
        // Code that is given no widget finds the window through this key, as the toast tests rely
        // on.
        navigatorKey.attach().setNavigator(m_nav);
        m_nav->show();
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
        // The direction is the application's, and one test leaves it right to left; without this
        // line the tests after it would run mirrored.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // ---- CustomButton

    void buttonCornerRadius_data()
    {
        // An empty radius means the default, 5 with a border and 10 without. A given one wins in
        // both cases, even 0.0, so zero must not be taken for "not given".
        QTest::addColumn<bool>("isBorder");
        QTest::addColumn<std::optional<qreal>>("radius");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("border") << true << std::optional<qreal>() << 5.0;
        QTest::newRow("plain") << false << std::optional<qreal>() << 10.0;
        QTest::newRow("border, explicit") << true << std::optional<qreal>(20.0) << 20.0;
        QTest::newRow("plain, explicit") << false << std::optional<qreal>(0.0) << 0.0;
    }

    void buttonCornerRadius()
    {
        QFETCH(bool, isBorder);
        QFETCH(std::optional<qreal>, radius);
        QFETCH(qreal, expected);
        // Named initialisers must follow the order in which the members of the parameters are
        // declared.
        CustomButton button({.onTap = [] {}, .isBorder = isBorder, .radius = radius});
        QCOMPARE(button.cornerRadius(), expected);
    }

    void buttonBackground_data()
    {
        QTest::addColumn<bool>("hasTap");
        QTest::addColumn<bool>("isBuy");
        QTest::addColumn<std::optional<QColor>>("background");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("expected");
        // These two words stand for colours that depend on the widget's palette. They are looked
        // up when the test runs, while the other rows name a fixed colour.
        const QString disabled = QStringLiteral("disabled");
        const QString primary = QStringLiteral("primary");
        // The rows fix an order of precedence: a missing tap beats everything, then comes the
        // given colour, then the buy colour, then the primary one. Loading takes no part in it.
        QTest::newRow("no tap beats a colour") << false << false << std::optional<QColor>(Qt::red) << false << disabled;
        QTest::newRow("no tap beats buy") << false << true << std::optional<QColor>() << false << disabled;
        QTest::newRow("buy") << true << true << std::optional<QColor>() << false << QStringLiteral("#fe961c");
        QTest::newRow("colour beats buy") << true << true << std::optional<QColor>(Qt::red) << false
                                          << QStringLiteral("#ff0000");
        QTest::newRow("default") << true << false << std::optional<QColor>() << false << primary;
        QTest::newRow("loading keeps its colour") << true << false << std::optional<QColor>() << true << primary;
    }

    void buttonBackground()
    {
        QFETCH(bool, hasTap);
        QFETCH(bool, isBuy);
        QFETCH(std::optional<QColor>, background);
        QFETCH(bool, loading);
        QFETCH(QString, expected);
        CustomButton::Params params;
        // Without a tap the callback stays empty, and that alone must make the button count as
        // disabled.
        if (hasTap)
            params.onTap = [] {};
        params.isBuy = isBuy;
        params.backgroundColor = background;
        params.isLoading = loading;
        CustomButton button(params);
        QString want = expected;
        if (expected == QLatin1String("disabled"))
            want = WidgetStyle::disabledColor(&button).name();
        else if (expected == QLatin1String("primary"))
            want = WidgetStyle::primary(&button).name();
        QCOMPARE(button.backgroundColor().name(), want);
        // What is drawn is that colour.
        button.resize(200, CustomButton::kHeight);
        const QImage face = button.grab().toImage();
        // The point 12, 4 lies to the right of a corner rounded by 10 and near the top edge, above
        // the label, so it shows the plain face.
        QCOMPARE(face.pixelColor(12, 4).name(), want);
    }

    void buttonTapAndLoading()
    {
        int taps = 0;
        // The callback and the signal are counted separately, because a click has to reach both,
        // and exactly once.
        CustomButton button({.onTap = [&] { ++taps; }, .buttonLabel = QStringLiteral("Pay")});
        button.resize(200, 45);
        button.show();
        QSignalSpy tapped(&button, &CustomButton::tapped);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(button.faceText(), QStringLiteral("Pay"));

        button.setLoading(true);
        // A loading button stays enabled and swallows clicks by itself, so it does not take on the
        // disabled colour.
        QVERIFY(button.isEnabled());
        QCOMPARE(button.faceText(), getTranslated("loading"));
        // The comparison above would also hold if the key had no translation and came back
        // unchanged; this line rules that out.
        QVERIFY(button.faceText() != QLatin1String("loading"));
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(tapped.size(), 1);

        button.setLoading(false);
        // The count goes from 1 to 2: the two clicks made while loading were dropped, not kept for
        // later.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 2);
    }

    void buttonWithoutTapIsDisabled()
    {
        // With no callback the button starts disabled, and a click does not even emit the signal.
        CustomButton button({.buttonLabel = QStringLiteral("Pay")});
        button.resize(200, 45);
        button.show();
        QSignalSpy tapped(&button, &CustomButton::tapped);
        QVERIFY(!button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(tapped.size(), 0);
        int taps = 0;
        // Giving it an operation later is enough to enable it; nothing else has to be called.
        button.setOnTap([&] { ++taps; });
        QVERIFY(button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void buttonTapThatClosesItsPage()
    {
        auto *button = new CustomButton;
        openOrdersWith(button);
        // The click handler removes the page that holds the clicked button, so the button has to
        // get through its own click.
        button->setOnTap([this] { m_nav->pop(); });
        QPointer<CustomButton> guard(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_nav->depth(), 1);
        // The page has left the stack right after the click, but its widgets may be deleted later,
        // from the event loop, so this is waited for.
        QTRY_VERIFY(guard.isNull());
    }

    // ---- CustomAppBar

    void appBarBackClosesThePage()
    {
        // With no operation given, the back button pops the page it stands on.
        auto *bar = new CustomAppBar({.title = QStringLiteral("Orders")});
        openOrdersWith(bar);
        QVERIFY(bar->backButton()->isVisible());
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Home"));
    }

    void appBarBackRunsTheCallerOperation()
    {
        int presses = 0;
        // A given operation takes the place of the pop: it runs once and the depth stays at 2.
        auto *bar = new CustomAppBar({.title = QStringLiteral("Orders"), .onBackPressed = [&] { ++presses; }});
        openOrdersWith(bar);
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(m_nav->depth(), 2);
    }

    void appBarWithoutBackButton()
    {
        auto *action = new QToolButton;
        // The action is handed over but showResetIcon is not set, so the bar must not hold it as
        // its reset view.
        CustomAppBar bar({.title = QStringLiteral("T"), .isBackButtonExist = false, .reset = action});
        bar.resize(400, CustomAppBar::kHeight);
        bar.show();
        QVERIFY(!bar.backButton()->isVisible());
        // A reset view is only shown when asked for.
        QVERIFY(!action->isVisible());
        QVERIFY(!bar.resetWidget());
    }

    // Every page builds an app bar: none of its parts opens as a window of its own
    // meanwhile, with its back button or without.
    void appBarOpensNoWindowOfItsOwn()
    {
        for (const bool back : {true, false}) {
            // A new counter for each round, made before the bar, so that a part shown too early
            // would be counted.
            WindowsShown windows;
            QWidget page;
            auto *bar = new CustomAppBar({.title = QStringLiteral("T"), .isBackButtonExist = back}, &page);
            QCOMPARE(windows.count(), 0);
            page.resize(400, CustomAppBar::kHeight);
            page.show();
            QCOMPARE(bar->backButton()->isVisible(), back);
            // The one window is the page itself; the bar and its parts are shown inside it.
            QCOMPARE(windows.count(), 1);
        }
    }

    void appBarTitleIsCentredAndCut()
    {
        const QString long_ = QStringLiteral("A very long title that cannot possibly fit in this narrow bar");
        // The reset view and the back button both take room at the sides, which leaves the title
        // less than the 240 pixels of the bar.
        CustomAppBar bar({.title = long_, .showResetIcon = true, .reset = new QToolButton});
        bar.resize(240, CustomAppBar::kHeight);
        bar.show();
        // The label's geometry and its cut text are read only once the window is on screen and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The character is the single ellipsis sign, not three dots.
        QVERIFY(bar.titleLabel()->shownText().endsWith(QChar(0x2026)));
        const QRect title = bar.titleLabel()->geometry();
        // In a bar 240 wide the title's centre must lie between 116 and 124, although the views at
        // its sides differ.
        QVERIFY(qAbs(title.center().x() - bar.width() / 2) <= 4);
        QCOMPARE(bar.height(), CustomAppBar::kHeight);
    }

    void appBarMirrorsInArabic()
    {
        CustomAppBar bar({.title = QStringLiteral("T")});
        // The direction is set on the bar alone, so the test does not touch the rest of the
        // application.
        bar.setLayoutDirection(Qt::RightToLeft);
        bar.resize(400, CustomAppBar::kHeight);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(bar.backButton()->mapTo(&bar, QPoint(0, 0)).x() > bar.width() / 2);
        // The chevron points to the start, which is the right in Arabic: its ink sits
        // where the left-to-right one leaves room, mirrored.
        const QImage rtl = bar.backButton()->icon().pixmap(20).toImage();
        // The reference is drawn straight from the icon set in the bar's text colour, without
        // passing through the bar, and so is not mirrored.
        const QImage ltr = MaterialIcons::pixmap(QStringLiteral("arrow_back_ios"), 20, WidgetStyle::textColor(&bar))
                               .toImage();
        // Gives the horizontal centre of the ink: the mean of the pixel centres weighted by their
        // alpha, or -1 for an empty picture.
        auto inkCentre = [](const QImage &image) {
            double sum = 0, weight = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int a = qAlpha(image.pixel(x, y));
                    sum += a * (x + 0.5);
                    weight += a;
                }
            return weight > 0 ? sum / weight : -1.0;
        };
        const double ltrCentre = inkCentre(ltr);
        const double rtlCentre = inkCentre(rtl);
        // An empty picture gives -1 and fails here, before the comparison below can be misled by
        // it.
        QVERIFY(ltrCentre > 0 && rtlCentre > 0);
        // In a picture 20 wide, ink centred at 8 must move to 12 when mirrored, since 20 - 8 = 12.
        // One pixel of rounding is allowed.
        QVERIFY2(qAbs((ltr.width() - ltrCentre) - rtlCentre) < 1.0,
                 qPrintable(QStringLiteral("%1 %2").arg(ltrCentre).arg(rtlCentre)));
        // Ink centred in the picture would satisfy the check above without any mirroring, so the
        // two centres must really differ.
        QVERIFY(qAbs(ltrCentre - rtlCentre) > 1.0);
    }

    // ---- Pictures from the assets

    void assetPictureTint_data()
    {
        // Vector and bitmap assets are both covered, as the tint has to work on either kind.
        QTest::addColumn<QString>("path");
        QTest::newRow("svg") << QStringLiteral("assets/svg/lock.svg");
        QTest::newRow("bitmap") << QStringLiteral("assets/images/cart.png");
    }

    void assetPictureTint()
    {
        QFETCH(QString, path);
        const QColor tint(0x12, 0x34, 0x56);
        CustomAssetImageWidget tinted(path, {.height = 48, .color = tint});
        QVERIFY(paintedOnlyIn(tinted.rendered().toImage(), tint));
        CustomAssetImageWidget plain(path, {.height = 48});
        const QImage own = plain.rendered().toImage();
        QVERIFY(!own.isNull());
        // The same picture without a tint must fail the colour check; otherwise the first check
        // would prove nothing.
        QVERIFY(!paintedOnlyIn(own, tint));
        QCOMPARE(plain.height(), 48);
    }

    void svgRendersSharpAtAnySize()
    {
        // The picture is asked for at 256 by 256 and must come back in exactly that size.
        const QPixmap big = AssetPicture::render(QStringLiteral("assets/svg/user.svg"), QSize(256, 256));
        QCOMPARE(big.size(), QSize(256, 256));
        QVERIFY(!big.toImage().isNull());
    }

    void missingAssetDrawsNothing()
    {
        CustomAssetImageWidget view(QStringLiteral("assets/images/nope.png"), {.height = 30});
        QVERIFY(view.rendered().isNull());
        view.show();
        // Painting at once runs the paint code with a null picture, which has to be got through
        // without a crash.
        view.repaint();
        // Only a height was given: with no picture to take the proportions from, the view is a
        // square of 30.
        QCOMPARE(view.size(), QSize(30, 30));
    }

    // ---- Directions

    void numbersKeepLeftToRightInArabic()
    {
        QWidget host;
        host.setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(&host);
        auto *price = new QLabel(QStringLiteral("+964"));
        // The wrapper takes in the label, and the label must keep left to right inside a host that
        // is right to left.
        layout->addWidget(new CustomDirectionalityWidget(price));
        auto *amount = new AmountWidget(QStringLiteral("Total"), QStringLiteral("$10.00"));
        layout->addWidget(amount);
        host.resize(300, 100);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(price->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(amount->amountLabel()->layoutDirection(), Qt::LeftToRight);
        // In Arabic the title is at the start (right) and the amount at the end (left).
        QVERIFY(amount->titleLabel()->mapTo(&host, QPoint(0, 0)).x()
                > amount->amountLabel()->mapTo(&host, QPoint(0, 0)).x());
        // A change of the application's direction does not reach the wrapped text.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(price->layoutDirection(), Qt::LeftToRight);
    }

    // ---- Toasts

    void toastColours_data()
    {
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QString>("colour");
        // The first row calls the function without its second argument, and the message must then
        // count as an error.
        QTest::newRow("default is an error") << true << true << QStringLiteral("#ff0014");
        QTest::newRow("error") << false << true << QStringLiteral("#ff0014");
        QTest::newRow("success") << false << false << QStringLiteral("#1e7c15");
    }

    void toastColours()
    {
        QFETCH(bool, useDefault);
        QFETCH(bool, isError);
        QFETCH(QString, colour);
        if (useDefault)
            showCustomSnackBar(QStringLiteral("Saved"));
        else
            showCustomSnackBar(QStringLiteral("Saved"), isError);
        // The toast was asked for without naming a window; it must turn up in the host of the
        // attached navigator.
        ToastHost *host = m_nav->toastHost();
        QVERIFY(host->isShowing());
        QCOMPARE(host->currentMessage(), QStringLiteral("Saved"));
        QCOMPARE(host->currentIsError(), isError);
        QLabel *label = host->label();
        const QImage face = label->grab().toImage();
        // The face is sampled 6 pixels from the left and from the right at half its height, clear
        // of the rounded corners and of the text.
        QCOMPARE(face.pixelColor(6, face.height() / 2).name(), colour);
        QCOMPARE(face.pixelColor(face.width() - 6, face.height() / 2).name(), colour);
    }

    void toastWithoutTextOrWindowIsHarmless()
    {
        // A message of nothing but spaces counts as no message.
        showCustomSnackBar(QStringLiteral("   "));
        QVERIFY(!m_nav->toastHost()->isShowing());
        navigatorKey.reset();
        // With no navigator attached there is nothing to look at afterwards; the test passes if
        // the call returns.
        showCustomSnackBar(QStringLiteral("nobody sees this"));
    }

    // ---- Dialogs

    void animatedDialogIgnoresTheBarrier()
    {
        auto *content = new QLabel(QStringLiteral("Order placed"));
        content->setFixedSize(200, 100);
        QWidget *frame = showAnimatedDialog(m_nav, content);
        QVERIFY(frame);
        QVERIFY(m_nav->hasOverlay());
        // The content is 200 by 100 in a window of 800 by 600, so a point in the window's corner
        // meets the barrier and not the dialog.
        QWidget *barrier = m_nav->childAt(3, 3);
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(m_nav->hasOverlay());
        // The overlay is closed by naming the content, not the frame that was returned.
        m_nav->closeOverlay(content);
        QVERIFY(!m_nav->hasOverlay());
    }

    void animatedDialogWithoutWindowIsDropped()
    {
        navigatorKey.reset();
        QPointer<QLabel> content = new QLabel;
        // With no window to open in, the call returns null and deletes the content it was given.
        // Callers must not use or delete the content afterwards.
        QVERIFY(!showAnimatedDialog(nullptr, content));
        QVERIFY(content.isNull());
    }

    void imageDialogClosesWithItsButton()
    {
        ImageDialog *dialog = ImageDialog::open(QString(), m_nav);
        QVERIFY(dialog);
        QVERIFY(m_nav->hasOverlay());
        // The button need not be visible as soon as the dialog opens, so this is waited for before
        // its place is read.
        QTRY_VERIFY(dialog->closeButton()->isVisible());
        // The close button sits on the end edge, half way down.
        const QRect button = dialog->closeButton()->geometry();
        // The end is the right edge here, because cleanup() keeps the application left to right
        // between tests.
        QVERIFY(button.center().x() > dialog->width() / 2);
        QVERIFY(qAbs(button.center().y() - dialog->height() / 2) <= 2);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QVERIFY(!m_nav->hasOverlay());
    }

    // ---- Empty and guest states

    void emptyStateDefaults()
    {
        NoInternetOrDataScreenWidget view;
        // Built without arguments, the view has a message and a picture but no button.
        QCOMPARE(view.messageKey(), QStringLiteral("no_data_found"));
        QCOMPARE(view.iconPath(), QStringLiteral("assets/images/no_data.png"));
        QCOMPARE(view.messageLabel()->text(), getTranslated("no_data_found"));
        QVERIFY(view.messageLabel()->text() != QLatin1String("no_data_found"));
        QVERIFY(!view.button());
        // The default path must name a picture that really loads, as a missing asset would give a
        // null one.
        QVERIFY(!view.picture()->rendered().isNull());
    }

    void emptyCartGoesBackToADashboardAlone()
    {
        // The third argument asks for the button that leads on to shopping.
        auto *view = new NoInternetOrDataScreenWidget(QStringLiteral("no_product_in_cart"),
                                                      QStringLiteral("assets/images/empty_cart.png"), true);
        openOrdersWith(view);
        QVERIFY(view->button());
        QCOMPARE(view->button()->buttonLabel(), getTranslated("continue_shopping"));
        QTest::mouseClick(view->button(), Qt::LeftButton);
        // Home and Orders have both gone, not just the page with the button, so nothing is left to
        // go back to.
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        // The route name is only the label of the stack entry; the object name shows that the page
        // itself is the dashboard.
        QCOMPARE(m_nav->topPage()->objectName(), QStringLiteral("DashBoardScreen"));
        QVERIFY(!m_nav->canPop());
    }

    void notLoggedInMessage_data()
    {
        QTest::addColumn<std::optional<QString>>("messageKey");
        QTest::addColumn<QString>("shown");
        // The expected texts are translated while the table is built, which happens after
        // initTestCase() has loaded English.
        QTest::newRow("none") << std::optional<QString>() << getTranslated("need_to_login");
        // The caller's key is translated (so that the message can follow a change of
        // language).
        QTest::newRow("caller's") << std::optional<QString>(QStringLiteral("to_communicate_with_vendors"))
                                  << getTranslated("to_communicate_with_vendors");
    }

    void notLoggedInMessage()
    {
        QFETCH(std::optional<QString>, messageKey);
        QFETCH(QString, shown);
        NotLoggedInWidget view(messageKey);
        QCOMPARE(view.messageLabel()->text(), shown);
        QCOMPARE(view.titleLabel()->text(), getTranslated("please_login"));
    }

    void notLoggedInLoginKeepsThePageBelow()
    {
        auto *view = new NotLoggedInWidget;
        openOrdersWith(view);
        QTest::mouseClick(view->loginButton(), Qt::LeftButton);
        // The login page is put on top of Home and Orders, so the pop below brings the user back
        // to Orders.
        QCOMPARE(m_nav->depth(), 3);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("LoginScreen"));
        QCOMPARE(m_nav->topPage()->objectName(), QStringLiteral("LoginScreen"));
        m_nav->pop();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Orders"));
    }

    void notLoggedInBackToHomeLeavesADashboardAlone()
    {
        auto *view = new NotLoggedInWidget;
        openOrdersWith(view);
        QTest::mouseClick(view->backToHomeButton(), Qt::LeftButton);
        // Unlike the login button, this one clears the stack: the three entries of the test above
        // become a single one here.
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
    }

    void sheetCancelOnlyCloses()
    {
        openOrdersWith(new QWidget);
        NotLoggedInBottomSheetWidget *sheet = NotLoggedInBottomSheetWidget::open(m_nav);
        QVERIFY(sheet);
        QVERIFY(m_nav->hasOverlay());
        QCOMPARE(sheet->cancelButton()->buttonLabel(), getTranslated("cancel"));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(!m_nav->hasOverlay());
        // Closing the sheet must not pop a page along with it: it is an overlay and does not count
        // in the depth.
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Orders"));
    }

    void sheetLoginClosesThenOpensLogin()
    {
        openOrdersWith(new QWidget);
        NotLoggedInBottomSheetWidget *sheet = NotLoggedInBottomSheetWidget::open(m_nav);
        // The sheet is watched because its own click handler closes it and then still has to open
        // the login page.
        QPointer<NotLoggedInBottomSheetWidget> guard(sheet);
        QTest::mouseClick(sheet->loginButton(), Qt::LeftButton);
        // The sheet has gone and the login page is there at once; only the deletion of the sheet
        // is waited for further down.
        QVERIFY(!m_nav->hasOverlay());
        QCOMPARE(m_nav->depth(), 3);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("LoginScreen"));
        QTRY_VERIFY(guard.isNull());
        m_nav->pop();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Orders"));
        // A sheet that had merely been covered by the login page would show again after this pop.
        QVERIFY(!m_nav->hasOverlay());
    }

    // ---- Language and theme changes

    void viewsRetranslate()
    {
        // The three views are built in English, so the Arabic texts below can only come from the
        // event they are sent.
        NoInternetOrDataScreenWidget empty;
        NotLoggedInWidget guest;
        NotLoggedInWidget inbox(QStringLiteral("to_communicate_with_vendors"));
        const QString english = empty.messageLabel()->text();
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")}));
        QEvent change(QEvent::LanguageChange);
        // Loading a language does not tell widgets by itself. The event is sent to each view
        // directly and is handled before the call returns.
        QCoreApplication::sendEvent(&empty, &change);
        QCoreApplication::sendEvent(&guest, &change);
        QCoreApplication::sendEvent(&inbox, &change);
        const QString inboxArabic = inbox.messageLabel()->text();
        const QString arabic = empty.messageLabel()->text();
        // English is put back before the first check, because a failed check leaves the function
        // and would pass Arabic on to the tests that follow.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        QVERIFY(arabic != english);
        QCOMPARE(arabic, QStringLiteral("لا توجد بيانات"));
        // The guest view gets no second event, so it still holds its Arabic label although the
        // language is English again.
        QCOMPARE(guest.loginButton()->buttonLabel(), QStringLiteral("تسجيل الدخول"));
        QCOMPARE(inboxArabic, QStringLiteral("سجّل الدخول لتتواصل مع البائعين ومندوبي التوصيل"));
    }

    void viewsFollowTheDarkPalette()
    {
        NotLoggedInWidget guest;
        // Only this widget gets the dark palette; the application keeps its own, so there is
        // nothing to put back.
        guest.setPalette(ThemePalette::build(dark()));
        QVERIFY(WidgetStyle::isDark(&guest));
        QCOMPARE(guest.titleLabel()->palette().color(QPalette::WindowText), dark().colorScheme.onSurface);
        CustomButton button({.onTap = [] {}});
        button.setPalette(ThemePalette::build(dark()));
        QCOMPARE(button.labelColor(), QColor(Qt::white));
    }

    void viewsRestyleWhenTheThemeChanges()
    {
        NotLoggedInWidget guest;
        guest.show();
        // Taken before the switch, to show further down that the dark colour is really a different
        // one.
        const QColor before = guest.titleLabel()->palette().color(QPalette::WindowText);
        ThemeController::applyToApplication(dark());
        // Palette changes reach children through posted events: let them arrive.
        QTRY_COMPARE(guest.titleLabel()->palette().color(QPalette::WindowText), dark().colorScheme.onSurface);
        QVERIFY(before != dark().colorScheme.onSurface);
        // Going back to the light theme restores the application and tests the change in the other
        // direction too.
        ThemeController::applyToApplication(light());
        QTRY_COMPARE(guest.titleLabel()->palette().color(QPalette::WindowText), light().colorScheme.onSurface);
    }

    // ---- Small building blocks

    void animationsRunOnlyWhileShown()
    {
        // The switch overrides the usual choice, so the test does not depend on the settings of
        // the machine it runs on.
        WidgetStyle::setAnimationsEnabledForTesting(true);
        ShimmerWidget shimmer;
        shimmer.resize(50, 50);
        // Building the widget is not enough to start the animation; showing it is, and hiding it
        // must stop it again.
        QVERIFY(!shimmer.isAnimating());
        shimmer.show();
        QVERIFY(shimmer.isAnimating());
        shimmer.hide();
        QVERIFY(!shimmer.isAnimating());
        CustomLoaderWidget loader(120);
        loader.show();
        QVERIFY(loader.spinner()->isSpinning());
        loader.hide();
        QVERIFY(!loader.spinner()->isSpinning());

        WidgetStyle::setAnimationsEnabledForTesting(false);
        shimmer.show();
        // With animations off the widget is shown but stands still.
        QVERIFY(!shimmer.isAnimating());
        // An empty value removes the override, so the tests that follow get the usual behaviour.
        WidgetStyle::setAnimationsEnabledForTesting(std::nullopt);
    }

    void iconFontHasEveryNamedIcon()
    {
        // The test is skipped and not failed where the font is not installed.
        if (!MaterialIcons::fontAvailable())
            QSKIP("the icon font is not installed here");
        const QRawFont raw = QRawFont::fromFont(QFont(MaterialIcons::fontFamily()));
        const QStringList names = MaterialIcons::names();
        // Each name is checked against the font's own characters, and the message names the icon
        // that has none.
        for (const QString &name : names)
            QVERIFY2(raw.supportsCharacter(MaterialIcons::codePoint(name)), qPrintable(name));
        // An unknown name gives zero instead of some other icon's character.
        QCOMPARE(MaterialIcons::codePoint(QStringLiteral("no_such_icon")), char32_t(0));
    }

    void iconsWithoutTheFont()
    {
        // Pointing at a file that does not exist puts the icon set into the state of a machine
        // without the font.
        MaterialIcons::setFontPathForTesting(QStringLiteral("/nonexistent/font.ttf"));
        QVERIFY(!MaterialIcons::fontAvailable());
        // The back arrow must leave some ink even so, since without it a page would show no way
        // back.
        const QImage back = MaterialIcons::pixmap(QStringLiteral("arrow_back_ios"), 24, Qt::black).toImage();
        // The search stops at the first pixel that is not fully transparent; one is enough.
        bool drawn = false;
        for (int y = 0; y < back.height() && !drawn; ++y)
            for (int x = 0; x < back.width() && !drawn; ++x)
                drawn = qAlpha(back.pixel(x, y)) > 0;
        QVERIFY(drawn);
        // For this icon only the size is checked: it keeps its place in a layout, with or without
        // ink.
        QCOMPARE(MaterialIcons::pixmap(QStringLiteral("star"), 24, Qt::black).size(), QSize(24, 24));
        MaterialIcons::setFontPathForTesting({});
    }

    // A strip that scrolls sideways is as high as its content (a tablet's larger texts),
    // never lower than its least height, with room for the bar under the content only
    // while the content is wider than the strip.
    void sidewaysStripHoldsItsContent_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<int>("contentWidth");
        QTest::addColumn<bool>("barRoom");
        // The rows combine content below and above the least height of 40 with content narrower
        // and wider than the page of 400.
        QTest::newRow("low and narrow: its least height") << 20 << 100 << false;
        QTest::newRow("higher than 40") << 46 << 100 << false;
        QTest::newRow("higher and wider than the strip") << 46 << 900 << true;
        QTest::newRow("low and wider") << 20 << 900 << true;
    }

    void sidewaysStripHoldsItsContent()
    {
        QFETCH(int, contentHeight);
        QFETCH(int, contentWidth);
        QFETCH(bool, barRoom);
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        auto *strip = new SidewaysStrip(40);
        auto *content = new QWidget;
        // The minimum size stands in for real content: the strip may not squeeze it, so it has to
        // scroll or grow.
        content->setMinimumSize(contentWidth, contentHeight);
        strip->setContent(content);
        column->addWidget(strip);
        // The stretch takes the spare height of the page, which leaves the strip at the height it
        // asks for.
        column->addStretch(1);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The height of the bar depends on the style, so it is asked for and not written down as a
        // number.
        const int bar = barRoom ? strip->horizontalScrollBar()->sizeHint().height() : 0;
        // Content 46 high and 100 wide gives 46. At 900 wide the bar's height is added. Content 20
        // high and 100 wide gives the least height, 40.
        QTRY_COMPARE(strip->height(), std::max(40, contentHeight + bar));
        QTRY_VERIFY(strip->viewport()->height() >= contentHeight);
        QCOMPARE(strip->horizontalScrollBar()->isVisible(), barRoom);

        // The content grows later (its texts restyled): the strip follows.
        content->setMinimumHeight(contentHeight + 30);
        // Even the lowest content is now 20 + 30 = 50 high, above the least height, so the maximum
        // with 40 is no longer needed.
        QTRY_COMPARE(strip->height(), contentHeight + 30 + bar);
    }

    // A label of two lines whose maximum width is narrower than what its layout offers
    // counts its lines at the width it will get: its box holds them.
    void elidedLinesCountedAtTheMaximumWidth()
    {
        QWidget card;
        auto *column = new QVBoxLayout(&card);
        // With no margins the height of the column is the height of the label, and the two can be
        // compared directly.
        column->setContentsMargins(0, 0, 0, 0);
        auto *name = new ElidedLabel(QStringLiteral("A name long enough to take two lines in a narrow box"));
        name->setMaximumLines(2);
        name->setMaximumWidth(120);
        column->addWidget(name);
        const int twoLines = 2 * name->fontMetrics().lineSpacing();
        // The question is put for 600, but the label will be only 120 wide. Counting lines at 600
        // could give too few and cut off the second one.
        QCOMPARE(name->heightForWidth(600), twoLines);
        QCOMPARE(column->totalHeightForWidth(600), twoLines);
        card.resize(600, column->totalHeightForWidth(600));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // On screen the label gets the 120 pixels its lines were counted for, and a box that holds
        // both of them.
        QCOMPARE(name->width(), 120);
        QCOMPARE(name->height(), twoLines);
    }

    // A picture's discount tag stays on the picture: a long amount (dinars, a tablet's
    // size) is drawn smaller, and a short one written later (another currency) is drawn
    // at its own size again, at the same corner.
    void aPicturesTagStaysOnIt()
    {
        TaggedPicture picture(QString(), 80, QStringLiteral("-5%"), true);
        picture.setLayoutDirection(Qt::RightToLeft);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        QLabel *tag = picture.tag();
        QVERIFY(tag);
        // The size before any shrinking, against which both later sizes are compared.
        const QFont own = tag->font();
        picture.setTag(QStringLiteral("-\u062F.\u063939,300,000.00"));
        QVERIFY(tag->geometry().left() >= 0);
        QVERIFY(tag->geometry().right() < picture.width());
        // The long amount may be fitted in only by a smaller font; the two checks above make sure
        // it also stays within both edges.
        QVERIFY(tag->font().pixelSize() < own.pixelSize());
        // The text itself has to fit inside the tag, so that a tag kept on the picture does not
        // simply cut it off.
        QVERIFY(tag->fontMetrics().horizontalAdvance(tag->text()) < tag->contentsRect().width() + 1);
        picture.setTag(QStringLiteral("-$5.00"));
        // The size starts from the tag's own font each time. Starting from the last one would
        // leave the tag small after one long amount.
        QCOMPARE(tag->font().pixelSize(), own.pixelSize());
        // At the end where the text starts: the right, on a page read right to left.
        QCOMPARE(tag->geometry().right(), picture.width() - 1);
    }

    void linkButtonClicks()
    {
        LinkButton link(QStringLiteral("View all"));
        link.show();
        QSignalSpy clicked(&link, &LinkButton::clicked);
        QTest::mouseClick(&link, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        // The size hint has to leave room for the text, or a layout would squeeze the link to
        // almost nothing.
        QVERIFY(link.sizeHint().width() > 20);
    }
};

QORVEL_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
