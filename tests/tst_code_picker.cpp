/*
 * Drives a country picker, its search dialog and the country list behind them through Qt Test,
 * from parsing and matching up to mouse and keyboard use. Every test function, and each data row,
 * gets a fresh navigator with one page; the tests that open a dialog from a picker parent the
 * picker to that page and look for the dialog as an overlay on the navigator. Expected values lean
 * on the real country list, so initTestCase first checks the facts the other tests rely on, such
 * as AF being the first entry. Tests of the dialog alone build it directly and need no picker.
 */
#include "test_env.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/code_picker_dialog.h"
#include "common/basewidget/code_picker_widget.h"
#include "common/basewidget/country_code.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"

#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>

namespace {
// Returns the code of the first country in list order whose dial code equals the text exactly, or
// an empty string when there is none.
QString firstWithDialCode(const QString &dial)
{
    for (const CountryCode &c : CountryCodes::all())
        if (c.dialCode == dial)
            return c.code;
    return {};
}

QStringList codesOf(const QList<CountryCode> &countries)
{
    QStringList out;
    for (const CountryCode &c : countries)
        out << c.code;
    return out;
}
} // namespace

class TestCodePicker : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup; the QPointer turns null by itself once the navigator
    // is gone.
    QPointer<Navigator> m_nav;

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any test runs because later checks compare English text, such as "Iraq" on
        // the closed picker.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        QVERIFY(CountryCodes::all().size() > 200);
        // AF in first place is what the fallback rows of initialSelection and the second row in
        // favouritesLeadTheList count on.
        QCOMPARE(CountryCodes::all().first().code, QStringLiteral("AF"));
        QCOMPARE(CountryCodes::all().first().dialCode, QStringLiteral("+93"));
    }

    void init()
    {
        m_nav = new Navigator;
        m_nav->resize(800, 600);
        navigatorKey.attach().setNavigator(m_nav);
        m_nav->push(new QWidget, QStringLiteral("Form"));
        m_nav->show();
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    void initialSelection_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("selected");
        QTest::newRow("iso upper") << QStringLiteral("IQ") << QStringLiteral("IQ");
        QTest::newRow("iso lower") << QStringLiteral("iq") << QStringLiteral("IQ");
        QTest::newRow("dial code") << QStringLiteral("+964") << QStringLiteral("IQ");
        QTest::newRow("name, any case") << QStringLiteral("iRAQ") << QStringLiteral("IQ");
        // An initial selection has to match a whole dial code, plus sign included, so "964" finds
        // nothing and falls back to the first country. The dialog's search is looser: there "964"
        // does find IQ.
        QTest::newRow("digits without plus") << QStringLiteral("964") << QStringLiteral("AF");
        // Several countries share +1, so the expected code is looked up in the list instead of
        // being fixed here.
        QTest::newRow("shared dial code") << QStringLiteral("+1") << firstWithDialCode(QStringLiteral("+1"));
        QTest::newRow("unknown") << QStringLiteral("Atlantis") << QStringLiteral("AF");
        QTest::newRow("none") << QString() << QStringLiteral("AF");
    }

    void initialSelection()
    {
        QFETCH(QString, initial);
        QFETCH(QString, selected);
        CodePickerWidget picker({.initialSelection = initial});
        // Checked before the dereference below; a failing QVERIFY returns from the function.
        QVERIFY(picker.selected());
        QCOMPARE(picker.selected()->code, selected);
    }

    void favourites()
    {
        CodePickerWidget bd({.favorite = {QStringLiteral("BD")}});
        QCOMPARE(codesOf(bd.favoriteElements()), QStringList{QStringLiteral("BD")});
        // Every country that matches an entry, in the list's order.
        CodePickerWidget plusOne({.favorite = {QStringLiteral("+1"), QStringLiteral("iq")}});
        // Two entries give at least three countries: "+1" brings in both US and CA, and lower-case
        // "iq" brings in IQ.
        const QStringList codes = codesOf(plusOne.favoriteElements());
        QVERIFY(codes.contains(QStringLiteral("US")));
        QVERIFY(codes.contains(QStringLiteral("CA")));
        QVERIFY(codes.contains(QStringLiteral("IQ")));
        // Turns each favourite into its index in the full list; rising indexes prove list order,
        // whatever order the entries were passed in.
        QList<int> positions;
        for (const CountryCode &c : plusOne.favoriteElements())
            positions << int(CountryCodes::all().indexOf(c));
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
    }

    void closedFace()
    {
        CodePickerWidget dial({.initialSelection = QStringLiteral("IQ")});
        QCOMPARE(dial.selectionText(), QStringLiteral("+964"));
        CodePickerWidget name({.initialSelection = QStringLiteral("IQ"), .showCountryIcon = true,
                               .showOnlyCountryWhenClosed = true});
        QCOMPARE(name.selectionText(), QStringLiteral("Iraq"));
    }

    void pickingInTheDialog()
    {
        QList<CountryCode> told;
        auto *picker = new CodePickerWidget({.onChanged = [&](const CountryCode &c) { told << c; },
                                             .initialSelection = QStringLiteral("+880")});
        // The page becomes the picker's parent and so its owner, which is why the test never
        // deletes it.
        picker->setParent(m_nav->topPage());
        picker->show();
        QTest::mouseClick(picker, Qt::LeftButton);
        QVERIFY(m_nav->hasOverlay());
        CodePickerDialog *dialog = picker->openDialog();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->searchField(), QStringLiteral("iraq"));
        QCOMPARE(codesOf(dialog->visibleCountries()), QStringList{QStringLiteral("IQ")});
        // The row counts within the filtered list. Only IQ is left after typing "iraq", so row 0
        // is Iraq and not AF.
        dialog->pickRow(0);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().code, QStringLiteral("IQ"));
        QCOMPARE(picker->selected()->code, QStringLiteral("IQ"));
        QCOMPARE(picker->selectionText(), QStringLiteral("+964"));
        QVERIFY(!m_nav->hasOverlay());

        // The owner passing the same initial selection keeps the pick.
        picker->setInitialSelection(QStringLiteral("+880"));
        QCOMPARE(picker->selected()->code, QStringLiteral("IQ"));
        // A new one selects again.
        picker->setInitialSelection(QStringLiteral("US"));
        QCOMPARE(picker->selected()->code, QStringLiteral("US"));
        // Still one call: changing the selection through setInitialSelection does not run
        // onChanged, only a pick does.
        QCOMPARE(told.size(), 1);
    }

    void closingWithoutAChoice()
    {
        int told = 0;
        auto *picker = new CodePickerWidget({.onChanged = [&](const CountryCode &) { ++told; },
                                             .initialSelection = QStringLiteral("IQ")});
        picker->setParent(m_nav->topPage());
        picker->show();
        picker->showCodePickerWidgetDialog();
        // Held in a QPointer so the test can see the dialog being destroyed. The overlay goes at
        // once, but the deletion may need the event loop, hence QTRY_VERIFY below.
        QPointer<CodePickerDialog> dialog = picker->openDialog();
        QVERIFY(dialog);
        // Closed by back (Esc).
        QTest::keyClick(dialog->searchField(), Qt::Key_Escape);
        QVERIFY(!m_nav->hasOverlay());
        QTRY_VERIFY(dialog.isNull());
        // Closed by its own button.
        picker->showCodePickerWidgetDialog();
        QTest::mouseClick(picker->openDialog()->findChild<QToolButton *>(QStringLiteral("codePickerClose")),
                          Qt::LeftButton);
        QVERIFY(!m_nav->hasOverlay());
        QCOMPARE(told, 0);
        QCOMPARE(picker->selected()->code, QStringLiteral("IQ"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("mustInclude");
        QTest::newRow("name part") << QStringLiteral("bangla") << QStringLiteral("BD");
        QTest::newRow("arabic name") << QStringLiteral("العراق") << QStringLiteral("IQ");
        QTest::newRow("iso code") << QStringLiteral("iq") << QStringLiteral("IQ");
        QTest::newRow("dial digits") << QStringLiteral("964") << QStringLiteral("IQ");
        // A partial dial code is enough: "+96" is the start of "+964". Other countries may match
        // too, so the test asks only that IQ is included.
        QTest::newRow("dial with plus") << QStringLiteral("+96") << QStringLiteral("IQ");
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QString, mustInclude);
        CodePickerDialog dialog(CountryCodes::all(), {});
        dialog.searchField()->setText(query);
        const QStringList codes = codesOf(dialog.visibleCountries());
        QVERIFY2(codes.contains(mustInclude), qPrintable(codes.join(QLatin1Char(','))));
        // Without this, a filter that let every country through would still pass the check above.
        QVERIFY(codes.size() < CountryCodes::all().size());
        for (const CountryCode &c : dialog.visibleCountries())
            QVERIFY(c.matchesSearch(query));
    }

    void searchWithNoMatch()
    {
        CodePickerDialog dialog(CountryCodes::all(), {});
        // A child widget reports isVisible() as true only when its window is shown, so the label
        // check needs this.
        dialog.show();
        dialog.searchField()->setText(QStringLiteral("zzzz"));
        QVERIFY(dialog.visibleCountries().isEmpty());
        QVERIFY(dialog.emptyLabel()->isVisible());
        QVERIFY(!dialog.list()->isVisible());
        // Enter with nothing to pick does nothing.
        QSignalSpy picked(&dialog, &CodePickerDialog::countryPicked);
        QTest::keyClick(dialog.searchField(), Qt::Key_Return);
        QCOMPARE(picked.size(), 0);
    }

    void favouritesLeadTheList()
    {
        const auto iraq = CountryCodes::firstMatch(CountryCodes::all(), QStringLiteral("IQ"));
        CodePickerDialog dialog(CountryCodes::all(), {*iraq});
        const QList<CountryCode> shown = dialog.visibleCountries();
        QCOMPARE(shown.first().code, QStringLiteral("IQ"));
        QCOMPARE(shown.at(1).code, QStringLiteral("AF"));
        // One more than the full list, because a favourite is put on top and also keeps its usual
        // place: IQ, AF, and so on, with IQ again further down.
        QCOMPARE(shown.size(), CountryCodes::all().size() + 1);
        // The keyboard alone picks: Enter takes the current row.
        QSignalSpy picked(&dialog, &CodePickerDialog::countryPicked);
        // The key goes to the search field, yet moves the list's current row from 0 (IQ) to 1
        // (AF), which Enter then picks.
        QTest::keyClick(dialog.searchField(), Qt::Key_Down);
        QTest::keyClick(dialog.searchField(), Qt::Key_Return);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().value<CountryCode>().code, QStringLiteral("AF"));
    }

    void brokenListIsHarmless()
    {
        QVERIFY(CountryCodes::parse("not json").isEmpty());
        // Valid JSON, but the root is an object and not an array, so it also gives an empty list.
        QVERIFY(CountryCodes::parse("{\"name\": 1}").isEmpty());
        const QList<CountryCode> parsed = CountryCodes::parse(
            R"([{"name": "A", "code": "AA", "dial_code": "12"}, {"name": "B"}, 5, {"name": "C", "code": "CC", "dial_code": "+3"}])");
        // Of the four entries, "A" and "C" are kept; "B" has neither code nor dial code, and 5 is
        // not an object. One bad entry does not discard the rest.
        QCOMPARE(parsed.size(), 2);
        // A dial code without a plus gets one while parsing: "12" becomes "+12", while "+3"
        // already has it.
        QCOMPARE(parsed.first().dialCode, QStringLiteral("+12"));

        // With no countries there is no first entry to fall back to, so nothing is selected and
        // the closed text is empty.
        CodePickerWidget empty(QList<CountryCode>{}, {.initialSelection = QStringLiteral("IQ")});
        QVERIFY(!empty.selected());
        QVERIFY(empty.selectionText().isEmpty());
        empty.setParent(m_nav->topPage());
        empty.show();
        empty.showCodePickerWidgetDialog();
        QVERIFY(empty.openDialog()->visibleCountries().isEmpty());
        // Unlike the pickers made with new, this one lives on the stack and dies when the function
        // returns, so the page must not stay its owner.
        empty.setParent(nullptr);
    }
};

QORVEL_TEST_MAIN(TestCodePicker)
#include "tst_code_picker.moc"
