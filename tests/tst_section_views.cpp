/*
 * Builds the section title row, its countdown boxes, the category filter item and the rating bar,
 * and checks their texts, colours, sizes and taps. Most checks read the widgets' own accessors;
 * the banner gradient and the stars are checked by sampling pixels of a grabbed picture. A slot
 * whose name ends in _data supplies the rows for the slot it is named after. The texts are loaded
 * once, before the first row is built, while the light theme and left-to-right layout are put back
 * after each row, so a test may switch either and simply return.
 */
#include "test_env.h"

#include "app_context.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/timer_box.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Gives the values in the order of timerBoxes(). countdownValues pins that order as day, hour,
// minute, second, so expected lists read from left to right in that way.
QStringList boxTexts(const TitleRowWidget &row)
{
    QStringList texts;
    for (TimerBox *box : row.timerBoxes())
        texts << box->valueText();
    return texts;
}

// Returns one entry per separator even where its text is empty, so a comparison checks the count
// and the texts together: a flash row gives three empty strings, not an empty list.
QStringList separatorTexts(const TitleRowWidget &row)
{
    QStringList texts;
    for (QLabel *separator : row.separators())
        texts << separator->text();
    return texts;
}

// Compares channel by channel and leaves alpha out, so a caller that cares about transparency must
// test it separately. With the default tolerance a red of 13 accepts 1 to 25.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    // Objects serve as keys by identity. A widget that was not painted has no entry, and value()
    // then answers 0, which is what the repaint test compares against.
    QHash<QObject *, int> paints;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        // Returning false passes the event on, so a watched widget still paints as usual.
        return false;
    }
};

} // namespace

class TestSectionViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this ahead of the data slots too, which matters because viewAll_data already
    // calls getTranslated while it builds its rows.
    void initTestCase()
    {
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        ThemeController::applyToApplication(light());
    }

    // Runs after each data row, also after one whose check failed and returned early, so a dark
    // theme or a right-to-left layout does not leak into the next row.
    void cleanup()
    {
        ThemeController::applyToApplication(light());
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void countdownValues_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QStringList>("expected");
        // The units are qint64 because 100 days are 8,640,000,000 ms, more than a 32-bit int
        // holds.
        const qint64 s = 1000, m = 60 * s, h = 60 * m, d = 24 * h;
        // Each unit gets a different value, so swapped boxes would show: 86,400,000 + 7,200,000 +
        // 180,000 + 4,000 = 93,784,000 ms.
        QTest::newRow("1 d 2 h 3 m 4 s") << (d + 2 * h + 3 * m + 4 * s) << QStringList{"01", "02", "03", "04"};
        // Two digits are a minimum, not a limit: the days may grow to three and are not carried
        // into a larger unit.
        QTest::newRow("100 days") << 100 * d << QStringList{"100", "00", "00", "00"};
        QTest::newRow("nothing left") << qint64(0) << QStringList{"00", "00", "00", "00"};
        // The last 999 ms are dropped. Rounding them up would turn 23:59:59 into a whole day.
        QTest::newRow("truncated") << (23 * h + 59 * m + 59 * s + 999) << QStringList{"00", "23", "59", "59"};
        QTest::newRow("ten and more") << (12 * d + 10 * h + 45 * m + 30 * s) << QStringList{"12", "10", "45", "30"};
        // Split without a lower limit this would give -1, -2, 0 and -5; the whole duration has to
        // be held at zero first.
        QTest::newRow("below zero") << -(d + 2 * h + 5 * s) << QStringList{"00", "00", "00", "00"};
        // Guards against rounding downwards, where a single millisecond below zero would become -1
        // in a unit.
        QTest::newRow("a moment below zero") << qint64(-1) << QStringList{"00", "00", "00", "00"};
    }

    void countdownValues()
    {
        QFETCH(qint64, ms);
        QFETCH(QStringList, expected);
        TitleRowWidget row({.title = QStringLiteral("Flash deal"), .eventDuration = milliseconds(ms)});
        QCOMPARE(boxTexts(row), expected);
        QCOMPARE(row.timerBoxes().at(0)->label(), getTranslated("day"));
        QCOMPARE(row.timerBoxes().at(1)->label(), getTranslated("hour"));
        QCOMPARE(row.timerBoxes().at(2)->label(), getTranslated("min"));
        QCOMPARE(row.timerBoxes().at(3)->label(), getTranslated("sec"));
        QCOMPARE(separatorTexts(row), (QStringList{":", ":", ":"}));
        // The boxes stay visible for zero and negative durations as well: having a duration
        // decides this, not how much of it is left.
        QVERIFY(!row.countdown()->isHidden());
    }

    // detailsPage packs an optional flag into an int: -1 is no value, 0 is false, 1 is true. The
    // rows with 0 and 1 expect the same empty text, so the flag's presence counts and not its
    // value.
    void viewAll_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::addColumn<bool>("withTap");
        QTest::addColumn<int>("detailsPage"); // -1: none
        QTest::addColumn<QString>("viewAllText"); // "-": no link
        QTest::addColumn<bool>("arrow");
        QTest::newRow("link") << false << true << -1 << getTranslated("VIEW_ALL") << false;
        QTest::newRow("link on a details page") << false << true << 1 << QString() << false;
        QTest::newRow("link, details flag false") << false << true << 0 << QString() << false;
        QTest::newRow("no tap") << false << false << -1 << QStringLiteral("-") << false;
        QTest::newRow("flash without tap") << true << false << -1 << QStringLiteral("-") << false;
        QTest::newRow("flash with tap") << true << true << -1 << QStringLiteral("-") << true;
    }

    void viewAll()
    {
        QFETCH(bool, flash);
        QFETCH(bool, withTap);
        QFETCH(int, detailsPage);
        QFETCH(QString, viewAllText);
        QFETCH(bool, arrow);
        int taps = 0;
        // The tap counter is declared before the row and captured by reference. An empty
        // std::function stands for a row without a tap, and that is what leaves out the link or
        // the arrow.
        TitleRowWidget row({.title = QStringLiteral("Latest"),
                            .onTap = withTap ? std::function<void()>([&taps] { ++taps; }) : std::function<void()>(),
                            .eventDuration = 90s,
                            .isDetailsPage = detailsPage < 0 ? std::nullopt : std::optional<bool>(detailsPage == 1),
                            .isFlash = flash});
        row.resize(600, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // A dash means there is no button at all, while an empty string means a button that exists
        // without text and must still react to a click.
        if (viewAllText == QLatin1String("-")) {
            QVERIFY(!row.viewAllButton());
        } else {
            QVERIFY(row.viewAllButton());
            QCOMPARE(row.viewAllButton()->text(), viewAllText);
            QTest::mouseClick(row.viewAllButton(), Qt::LeftButton);
            QCOMPARE(taps, 1);
        }
        QCOMPARE(row.flashArrow() != nullptr, arrow);
        if (arrow) {
            QTest::mouseClick(row.flashArrow(), Qt::LeftButton);
            QCOMPARE(taps, 1);
        }
        // The flash banner's countdown has no separators.
        QCOMPARE(separatorTexts(row), flash ? (QStringList{"", "", ""}) : (QStringList{":", ":", ":"}));
    }

    void noCountdownNoShapes_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::newRow("plain") << false;
        QTest::newRow("flash banner") << true;
    }

    // Goes through the states of one row: without a duration both countdown and shapes are off,
    // setting one later switches both on, and the dark theme takes the shapes away although the
    // duration is still set.
    void noCountdownNoShapes()
    {
        QFETCH(bool, flash);
        TitleRowWidget row({.title = QStringLiteral("Deals"), .isFlash = flash});
        row.resize(500, 60);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(row.countdown()->isHidden());
        QVERIFY(!row.showsShapes());
        row.setEventDuration(10s);
        QVERIFY(!row.countdown()->isHidden());
        QVERIFY(row.showsShapes());
        // The row is already on show, so it has to follow the change of theme without being built
        // again.
        ThemeController::applyToApplication(dark());
        QVERIFY(!row.showsShapes());
    }

    void flashBannerGradient()
    {
        TitleRowWidget row({.title = QStringLiteral("Flash deal"), .eventDuration = 5min, .isFlash = true});
        row.resize(600, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // Positions are taken from the picture's own size, not the widget's, because a grab is
        // measured in device pixels.
        const QImage shot = row.grab().toImage();
        const int middle = shot.height() / 2;
        // Samples six pixels in from either end at half height, then the middle near the top edge.
        // The middle gets a tolerance of 20, so its red of 0x17, which is 23, may lie between 3
        // and 43.
        QVERIFY(near(shot.pixelColor(6, middle), QColor::fromRgba(0xFF0D5670)));
        QVERIFY(near(shot.pixelColor(shot.width() - 6, middle), QColor::fromRgba(0xFFC9AE53)));
        QVERIFY(near(shot.pixelColor(shot.width() / 2, 2), QColor::fromRgba(0xFF176D86), 20));
        // The title is white on the banner.
        QCOMPARE(row.titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void timerBoxColours()
    {
        TimerBox onHome(7, QStringLiteral("day"));
        QCOMPARE(onHome.valueText(), QStringLiteral("07"));
        QCOMPARE(onHome.circleColor(), QColor(Qt::white));
        QCOMPARE(onHome.labelColor(), QColor(255, 255, 255, 128));
        // The third argument selects the look for a details page: a faint tint of the primary
        // colour in place of the white circle used without it.
        TimerBox onDetails(0, QStringLiteral("day"), true);
        QCOMPARE(onDetails.valueText(), QStringLiteral("00"));
        // 0.12 * 255 is 30.6, which rounds to 31. The next check compares rgb(), which leaves the
        // alpha out, so the two together cover the whole colour.
        QCOMPARE(onDetails.circleColor().alpha(), qRound(0.12 * 255));
        QCOMPARE(onDetails.circleColor().rgb(), WidgetStyle::primary(&onDetails).rgb());
        ThemeController::applyToApplication(dark());
        TimerBox onDarkDetails(0, QStringLiteral("day"), true);
        QCOMPARE(onDarkDetails.circleColor(), QColor(Qt::white));
    }

    // The remaining time comes from a variable the test controls, so a tick gives the same result
    // however long the test takes. A timer tick in between reads the same value and changes no
    // text.
    void aTickRepaintsOnlyTheBoxesThatChange()
    {
        milliseconds left = 1h + 2s;
        TitleRowWidget row({.title = QStringLiteral("Flash deal")});
        row.setCountdownSource([&left] { return std::optional<milliseconds>(left); }, 1s);
        row.resize(600, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(row.isTicking());
        QCOMPARE(boxTexts(row), (QStringList{"00", "01", "00", "02"}));
        PaintCounter counter;
        for (TimerBox *box : row.timerBoxes())
            box->installEventFilter(&counter);
        row.titleLabel()->installEventFilter(&counter);
        // Lets the paints still pending from showing the window happen and then forgets them, so
        // the counts below belong to the tick alone.
        QCoreApplication::processEvents();
        counter.paints.clear();

        // Going from 3602 to 3601 seconds changes the seconds from 02 to 01 and leaves the other
        // three texts as they were.
        left -= 1s;
        row.tick();
        // The paint comes through the event loop, so it is waited for. Once it is there, the zero
        // counts of the other widgets mean something.
        QTRY_COMPARE(counter.paints.value(row.timerBoxes().at(3)), 1);
        QCOMPARE(boxTexts(row), (QStringList{"00", "01", "00", "01"}));
        QCOMPARE(counter.paints.value(row.timerBoxes().at(0)), 0);
        QCOMPARE(counter.paints.value(row.timerBoxes().at(1)), 0);
        QCOMPARE(counter.paints.value(row.timerBoxes().at(2)), 0);
        QCOMPARE(counter.paints.value(row.titleLabel()), 0);

        // Past the end: zeros, not negative numbers.
        left = -3s;
        row.tick();
        QCOMPARE(boxTexts(row), (QStringList{"00", "00", "00", "00"}));
        // A hidden row must stop its timer.
        row.hide();
        QVERIFY(!row.isTicking());
    }

    void backArrowClosesThePage()
    {
        Navigator navigator;
        navigator.resize(600, 400);
        // The key is global and outlives this navigator, so it is pointed at the local object here
        // and reset at the end, before that object goes.
        navigatorKey.attach().setNavigator(&navigator);
        navigator.show();
        navigator.push(new QWidget, QStringLiteral("Home"));
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *row = new TitleRowWidget({.title = QStringLiteral("Flash deal"), .isFlash = true, .isBackButton = true});
        column->addWidget(row);
        navigator.push(page, QStringLiteral("FlashDeal"));
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(row->backButton());
        QTest::mouseClick(row->backButton(), Qt::LeftButton);
        // Asks the navigator and not the row, so nothing here depends on the closed page still
        // existing.
        QCOMPARE(navigator.depth(), 1);
        navigatorKey.reset();
    }

    void rightToLeftPutsTheTitleAtTheRight()
    {
        // The direction is set before the row is built. 300 is the middle of the 600 wide row, so
        // title and link must have changed sides.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        TitleRowWidget row({.title = QStringLiteral("Latest"), .onTap = [] {}});
        row.resize(600, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(row.titleLabel()->geometry().center().x() > 300);
        QVERIFY(row.viewAllButton()->geometry().center().x() < 300);
    }

    void titleShowsWholeWhenThereIsRoom_data()
    {
        QTest::addColumn<bool>("withCountdown");
        QTest::addColumn<bool>("isFlash");
        QTest::newRow("plain") << false << false;
        QTest::newRow("countdown") << true << false;
        QTest::newRow("flash banner") << true << true;
    }

    void titleShowsWholeWhenThereIsRoom()
    {
        QFETCH(bool, withCountdown);
        QFETCH(bool, isFlash);
        const QString title = QStringLiteral("Latest products");
        TitleRowWidget row({.title = title, .onTap = [] {},
                            .eventDuration = withCountdown ? std::optional<milliseconds>(1h) : std::nullopt,
                            .isFlash = isFlash});
        row.resize(900, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(row.titleLabel()->shownText(), title);
        QVERIFY(row.titleLabel()->width() >= row.titleLabel()->fontMetrics().horizontalAdvance(title));
        // Short of room, the title gives way and the countdown keeps its size.
        const int boxWidth = row.timerBoxes().first()->width();
        // Makes the row narrower than its layout wants by half the title's text: if the title
        // needs 100 pixels, 50 are missing. That forces an ellipsis and still leaves room for some
        // letters.
        row.resize(row.layout()->sizeHint().width() - row.titleLabel()->fontMetrics().horizontalAdvance(title) / 2,
                   row.height());
        QTRY_VERIFY(row.titleLabel()->shownText() != title);
        QVERIFY(row.titleLabel()->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(row.timerBoxes().first()->width(), boxWidth);
    }

    // ---- CategoryFilterItem

    void filterItemLook_data()
    {
        QTest::addColumn<bool>("darkLook");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("icon");
        QTest::newRow("light ticked") << false << true << QStringLiteral("check_box");
        QTest::newRow("light open") << false << false << QStringLiteral("check_box_outline_blank");
        QTest::newRow("dark ticked") << true << true << QStringLiteral("check_box");
        QTest::newRow("dark open") << true << false << QStringLiteral("check_box_outline_blank");
    }

    void filterItemLook()
    {
        QFETCH(bool, darkLook);
        QFETCH(bool, checked);
        QFETCH(QString, icon);
        ThemeController::applyToApplication(darkLook ? dark() : light());
        CategoryFilterItem item({.title = QStringLiteral("Phones"), .checked = checked});
        QCOMPARE(item.iconName(), icon);
        QColor expected;
        // The open box has the same rule in both themes, the hint colour at half opacity; only the
        // ticked one differs, white on dark and primary on light.
        if (!checked) {
            expected = WidgetStyle::hintColor(&item);
            expected.setAlphaF(0.5);
        } else {
            expected = darkLook ? QColor(Qt::white) : WidgetStyle::primary(&item);
        }
        QCOMPARE(item.iconColor(), expected);
        QCOMPARE(item.titleLabel()->text(), QStringLiteral("Phones"));
        QCOMPARE(item.titleLabel()->font().weight(), QFont::Light);
    }

    void filterItemTapsAnywhere()
    {
        int taps = 0;
        CategoryFilterItem item({.checked = false, .onTap = [&taps] { ++taps; }});
        QCOMPARE(item.titleLabel()->text(), QString());
        item.resize(300, item.sizeHint().height());
        item.show();
        QVERIFY(QTest::qWaitForWindowExposed(&item));
        // Both clicks lie five pixels above the lower edge, one near each end of the 300 wide
        // item, so the whole area has to react and not just icon or text.
        QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(5, item.height() - 5));
        QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(290, item.height() - 5));
        QCOMPARE(taps, 2);
        // The tick lives with the owner: a tap alone does not change it.
        QVERIFY(!item.isChecked());
        item.setChecked(true);
        QCOMPARE(item.iconName(), QStringLiteral("check_box"));
        item.setFocus();
        QTest::keyClick(&item, Qt::Key_Space);
        QCOMPARE(taps, 3);
    }

    void ratingBarFillsWholeStars_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("filled");
        QTest::newRow("three") << 3.0 << 3;
        QTest::newRow("half a star") << 0.5 << 0;
        QTest::newRow("just below five") << 4.99 << 4;
        QTest::newRow("five") << 5.0 << 5;
        QTest::newRow("above five") << 7.0 << 5;
        QTest::newRow("negative") << -1.0 << 0;
        // NaN compares false with every number and converting it to int is undefined in C++, so a
        // plain clamp followed by a cast would not do.
        QTest::newRow("not a number") << std::nan("") << 0;
    }

    void ratingBarFillsWholeStars()
    {
        QFETCH(double, rating);
        QFETCH(int, filled);
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            RatingBar bar(rating, 18);
            bar.setLayoutDirection(direction);
            QCOMPARE(bar.filledStars(), filled);
            // Five stars of 18 pixels make 90.
            QCOMPARE(bar.sizeHint(), QSize(90, 18));
            bar.resize(bar.sizeHint());
            const QImage image = bar.grab().toImage();
            // The middle of a filled star is orange; of an outlined one, empty.
            for (int i = 0; i < RatingBar::kStars; ++i) {
                // Right to left the first star takes the last place: star 0 sits in slot 4, star 4
                // in slot 0.
                const int slot = direction == Qt::RightToLeft ? RatingBar::kStars - 1 - i : i;
                // Aims at a star's centre and scales it to the picture: slot 2 is at 2 * 18 + 9 =
                // 45 of 90, which becomes pixel 90 in a picture 180 wide.
                const QColor middle = image.pixelColor(int(image.width() * (slot * 18 + 9) / 90.0), image.height() / 2);
                // near() ignores alpha, so opacity is asked for too; a transparent pixel could
                // otherwise pass by its colour channels.
                QCOMPARE(near(middle, RatingBar::starColor()) && middle.alpha() > 200, i < filled);
            }
        }
    }
};

QORVEL_TEST_MAIN(TestSectionViews)
#include "tst_section_views.moc"
