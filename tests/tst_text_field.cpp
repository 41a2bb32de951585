/*
 * Drives the program's text field as a user would, with synthetic keys, clicks and focus changes,
 * and then reads back its text, its error and its child widgets. The early tests cover behaviour:
 * when an error appears, who hears a change, what is filtered, and what stands at either end of
 * the field. The later ones lay fields out on left-to-right and right-to-left pages and measure
 * where the ink and the cursor lie. Each test builds its own widgets, but the current
 * localization, the scheduler of delayed steps and the application's style belong to the whole
 * process. The scheduler is put back after use, while the localization and the style stay as they
 * were set.
 */
#include "test_env.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/code_picker_widget.h"
#include "features/chat/widgets/chat_composer.h"
#include "helper/text_direction.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "theme/own_direction_style.h"

#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>

namespace {
// The result of a validator is the error to show, and an empty result accepts the value. Only an
// empty text is refused here; a single blank would pass.
QString requiredRule(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Required") : QString();
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without the suffix, which then runs once for each
// row.
class TestTextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the other slots, so that English (US) is the current localization whenever
    // a test builds a widget.
    void initTestCase()
    {
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    // An error may appear only once the user has edited the field; what the program writes into it
    // does not count.
    void noErrorBeforeTheFirstEdit()
    {
        CustomTextFieldWidget field({.hintText = QStringLiteral("Name"), .validator = requiredRule});
        // A child widget is visible only while its parents are shown. Without this call the label
        // would be hidden in every case, and the checks of isVisible() would say nothing about the
        // error.
        field.show();
        QVERIFY(field.errorText().isEmpty());
        QVERIFY(!field.errorLabel()->isVisible());
        // The program filling the field is not an edit.
        field.setText(QString());
        // Going from "x" back to empty is the very change that brings up the error when a user
        // makes it. Made through setText(), it must leave the error empty.
        field.setText(QStringLiteral("x"));
        field.setText(QString());
        QVERIFY(field.errorText().isEmpty());

        // This is already a user's edit, but "a" satisfies the rule, so no error is due. The
        // backspace that follows leaves an empty text, and that brings up "Required".
        QTest::keyClicks(field.lineEdit(), QStringLiteral("a"));
        QVERIFY(field.errorText().isEmpty());
        QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
        QCOMPARE(field.errorText(), QStringLiteral("Required"));
        QVERIFY(field.errorLabel()->isVisible());
        QCOMPARE(field.errorLabel()->text(), QStringLiteral("Required"));
        // One valid key is enough to take the error away again; no call of validate() is needed.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("b"));
        QVERIFY(field.errorText().isEmpty());
        QVERIFY(!field.errorLabel()->isVisible());
    }

    // validate() applies the rule at once, edited or not, so that a form sent off untouched still
    // shows its errors.
    void theFormValidatesEveryField()
    {
        CustomTextFieldWidget field({.validator = requiredRule});
        field.show();
        QVERIFY(!field.validate());
        QCOMPARE(field.errorText(), QStringLiteral("Required"));
        field.setText(QStringLiteral("ok"));
        QVERIFY(field.validate());
        QVERIFY(field.errorText().isEmpty());
        // With no validator given, an empty field counts as valid.
        CustomTextFieldWidget free;
        QVERIFY(free.validate());
    }

    void onChangedHearsOnlyTheUser()
    {
        // Declared before the field because the callback refers to it, so it is destroyed after
        // the field.
        QStringList heard;
        CustomTextFieldWidget field({.onChanged = [&](const QString &t) { heard << t; }});
        field.show();
        field.setText(QStringLiteral("set"));
        QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
        // Each key gives one call carrying the whole text. The program's "set" is not heard, but
        // it is part of what the user's keys then produce, since the cursor stands after it.
        QCOMPARE(heard, (QStringList{QStringLiteral("seta"), QStringLiteral("setab")}));
    }

    // The input type travels through the table as a plain int and is cast back to the enum in the
    // test.
    void characterFilters_data()
    {
        QTest::addColumn<int>("inputType");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The phone filter keeps the plus and the digits: "+96a4 7.x1" loses its letters, its
        // blank and its dot and becomes "+96471".
        QTest::newRow("phone") << int(TextInputType::phone) << false << QStringLiteral("+96a4 7.x1") << QStringLiteral("+96471");
        // The two filters would disagree about "+1.5": the phone filter gives "+15", while an
        // amount keeps the dot and drops the plus. The expected "+15" shows that the phone filter
        // decides.
        QTest::newRow("phone wins over amount") << int(TextInputType::phone) << true << QStringLiteral("+1.5")
                                                << QStringLiteral("+15");
        // An amount keeps its digits and the dot; the plus and the unit go.
        QTest::newRow("amount") << int(TextInputType::text) << true << QStringLiteral("+12.5kg") << QStringLiteral("12.5");
        QTest::newRow("no filter") << int(TextInputType::text) << false << QStringLiteral("a+1.b")
                                   << QStringLiteral("a+1.b");
    }

    void characterFilters()
    {
        QFETCH(int, inputType);
        QFETCH(bool, isAmount);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CustomTextFieldWidget field({.inputType = TextInputType(inputType), .isAmount = isAmount});
        field.show();
        // The same text goes in by three ways, key by key, as one piece and through setText(), and
        // each must leave the same result.
        QTest::keyClicks(field.lineEdit(), typed);
        QCOMPARE(field.text(), kept);
        // A paste keeps what is allowed of it.
        field.lineEdit()->clear();
        // insert() hands over the whole string at once, as a paste does. The characters that are
        // not allowed must be dropped one by one, rather than the whole piece being refused.
        field.lineEdit()->insert(typed);
        QCOMPARE(field.text(), kept);
        field.setText(typed);
        QCOMPARE(field.text(), kept);
    }

    void passwordEye()
    {
        CustomTextFieldWidget field({.isPassword = true});
        field.show();
        QVERIFY(field.eyeButton());
        QVERIFY(field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
        // Icons have no comparison of their own, so the cache key stands for the picture: another
        // key after the click means that another icon was set.
        const qint64 hiddenIcon = field.eyeButton()->icon().cacheKey();
        QTest::mouseClick(field.eyeButton(), Qt::LeftButton);
        QVERIFY(!field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Normal);
        QVERIFY(field.eyeButton()->icon().cacheKey() != hiddenIcon);
        // The second click must lead back to the hidden state, so the eye is a toggle and not a
        // one-way reveal.
        QTest::mouseClick(field.eyeButton(), Qt::LeftButton);
        QVERIFY(field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);

        // Without isPassword there is no eye at all: eyeButton() gives null and the text is shown
        // as typed.
        CustomTextFieldWidget plain;
        QVERIFY(!plain.eyeButton());
        QCOMPARE(plain.lineEdit()->echoMode(), QLineEdit::Normal);
    }

    // The star needs both a label and isRequired. Either one alone shows none.
    void requiredMark()
    {
        CustomTextFieldWidget withLabel({.labelText = QStringLiteral("Email"), .isRequired = true});
        QVERIFY(withLabel.label()->text().contains(QStringLiteral(" *")));
        CustomTextFieldWidget optional({.labelText = QStringLiteral("Email")});
        QVERIFY(!optional.label()->text().contains(QLatin1Char('*')));
        CustomTextFieldWidget noLabel({.isRequired = true});
        // Shown first, so that the label's being invisible comes from the label itself and not
        // from a parent that is not on screen.
        noLabel.show();
        QVERIFY(!noLabel.label()->isVisible());
        QVERIFY(!noLabel.label()->text().contains(QLatin1Char('*')));
    }

    // A label's text is escaped before it is put into the QLabel. "<b>Name</b>" therefore shows
    // its angle brackets, where unescaped it could turn into bold type.
    void labelTextIsNotMarkup()
    {
        CustomTextFieldWidget field({.labelText = QStringLiteral("<b>Name</b>")});
        QVERIFY(field.label()->text().contains(QStringLiteral("&lt;b&gt;")));
    }

    // A label in the other language (a shop's own field name) still stands at the page's start
    // side, on an Arabic page as on an English one, and follows a change of direction.
    void labelStandsAtThePagesStart()
    {
        // The label is in Latin letters on purpose: on the Arabic page its own direction and the
        // page's start side disagree, and the page must win.
        CustomTextFieldWidget field({.labelText = QStringLiteral("Transaction number"), .isRequired = true});
        field.resize(360, field.sizeHint().height());
        // Gives the first and the last column of the label's picture that hold anything but
        // background. An empty picture gives the pair {width, -1}. The columns are pixels of the
        // picture, and they are compared below with the width of the widget.
        const auto inkSpan = [&field] {
            const QImage picture = field.label()->grab().toImage();
            // The top left pixel serves as the background colour, so no ink may reach that corner.
            const QColor background = picture.pixelColor(0, 0);
            int first = picture.width();
            int last = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixelColor(x, y) != background) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            return std::pair{first, last};
        };
        field.setLayoutDirection(Qt::RightToLeft);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const auto [rtlFirst, rtlLast] = inkSpan();
        // All of the ink must lie in the right half, and the next check wants it to end within 8
        // pixels of the right edge. Text that merely fills the label would pass the second check
        // but not this one.
        QVERIFY2(rtlFirst > field.label()->width() / 2, qPrintable(QString::number(rtlFirst)));
        QVERIFY(rtlLast >= field.label()->width() - 8);
        // The same field is turned while it is on screen, so the label has to follow the change
        // and not only the direction it was first shown with.
        field.setLayoutDirection(Qt::LeftToRight);
        const auto [ltrFirst, ltrLast] = inkSpan();
        QVERIFY(ltrFirst <= 8);
        QVERIFY2(ltrLast < field.label()->width() / 2, qPrintable(QString::number(ltrLast)));
    }

    // What stands before the text: an icon, or the picker of dialling codes with its selection and
    // favourites.
    void startOfTheField()
    {
        // The picker is asked for, but the field has a prefix icon and is not of the phone type.
        // The icon is shown and codePicker() gives null.
        CustomTextFieldWidget both({.showCodePicker = true, .prefixIcon = QStringLiteral("assets/images/email.png")});
        QVERIFY(both.prefixIconWidget());
        QVERIFY(!both.codePicker());

        // With no dialling code given, the picker falls back on BD as its single favourite.
        CustomTextFieldWidget noCode({.inputType = TextInputType::phone, .showCodePicker = true});
        QVERIFY(noCode.codePicker());
        QCOMPARE(noCode.codePicker()->favoriteElements().size(), 1);
        QCOMPARE(noCode.codePicker()->favoriteElements().first().code, QStringLiteral("BD"));

        CustomTextFieldWidget iraq({.inputType = TextInputType::phone, .showCodePicker = true,
                                    .countryDialCode = QStringLiteral("+964")});
        // The dialling code "+964" is resolved to the country IQ, which is both selected and put
        // first among the favourites.
        QCOMPARE(iraq.codePicker()->selected()->code, QStringLiteral("IQ"));
        QCOMPARE(iraq.codePicker()->favoriteElements().first().code, QStringLiteral("IQ"));
        // The selection can also be changed after the field is built: "+880" moves it from IQ to
        // BD.
        iraq.setCountryDialCode(QStringLiteral("+880"));
        QCOMPARE(iraq.codePicker()->selected()->code, QStringLiteral("BD"));
    }

    void submitMovesTheFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Built before the first field, whose nextFocus needs this one's line edit to exist
        // already. The layout below then sets the order seen on screen.
        auto *second = new CustomTextFieldWidget;
        auto *first = new CustomTextFieldWidget({.nextFocus = second->lineEdit()});
        auto *last = new CustomTextFieldWidget;
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(last);
        window.show();
        // A widget has the focus only while its window is active, so the window is activated and
        // waited for before any check of hasFocus().
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy submitted(first, &CustomTextFieldWidget::submitted);
        first->lineEdit()->setFocus();
        QTest::keyClick(first->lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted.size(), 1);
        // Polled rather than checked once, because the focus may move only after the event loop
        // has run.
        QTRY_VERIFY(second->lineEdit()->hasFocus());
        last->lineEdit()->setFocus();
        // The last field has no nextFocus, so Return must leave the focus where it is.
        QTest::keyClick(last->lineEdit(), Qt::Key_Return);
        QVERIFY(last->lineEdit()->hasFocus());
    }

    void autofillHint_data()
    {
        QTest::addColumn<int>("inputType");
        QTest::addColumn<QString>("hint");
        QTest::newRow("name") << int(TextInputType::name) << QStringLiteral("name");
        QTest::newRow("email") << int(TextInputType::emailAddress) << QStringLiteral("email");
        QTest::newRow("phone") << int(TextInputType::phone) << QStringLiteral("telephoneNumber");
        QTest::newRow("street") << int(TextInputType::streetAddress) << QStringLiteral("fullStreetAddress");
        QTest::newRow("url") << int(TextInputType::url) << QStringLiteral("url");
        QTest::newRow("visible password") << int(TextInputType::visiblePassword) << QStringLiteral("password");
        // Plain text and numbers have no fitting hint, and the field then reports an empty string.
        QTest::newRow("text") << int(TextInputType::text) << QString();
        QTest::newRow("number") << int(TextInputType::number) << QString();
    }

    void autofillHint()
    {
        QFETCH(int, inputType);
        QFETCH(QString, hint);
        CustomTextFieldWidget field({.inputType = TextInputType(inputType)});
        QCOMPARE(field.autofillHint(), hint);
    }

    // The end of the field: an icon to tap, an icon that also carries a tooltip, or the eye of a
    // password.
    void suffixes()
    {
        int taps = 0;
        CustomTextFieldWidget icon({.onSuffixTap = [&] { ++taps; }, .suffixIcon = QStringLiteral("assets/images/search.png")});
        icon.show();
        QVERIFY(icon.suffixButton());
        QTest::mouseClick(icon.suffixButton(), Qt::LeftButton);
        QCOMPARE(taps, 1);

        CustomTextFieldWidget tip({.onSuffixTap = [&] { ++taps; }, .suffixIcon = QStringLiteral("assets/images/faq.png"),
                                   .isToolTipSuffix = true, .toolTipMessage = QStringLiteral("Ask your friend")});
        tip.show();
        // The tooltip is placed in relation to a field on screen, so the window has to be exposed
        // before showToolTip() is called.
        QVERIFY(QTest::qWaitForWindowExposed(&tip));
        // The message is not set as the button's own tooltip, so Qt does not show it on hover by
        // itself. It comes and goes through showToolTip() and hideToolTip().
        QVERIFY(tip.suffixButton()->toolTip().isEmpty());
        QTest::mouseClick(tip.suffixButton(), Qt::LeftButton);
        // The count goes from 1 to 2: a suffix with a tooltip still calls onSuffixTap.
        QCOMPARE(taps, 2);
        tip.showToolTip();
        QVERIFY(tip.isToolTipShown());
        // QToolTip::text() is the text of the tooltip now on screen, whichever widget it belongs
        // to, so this confirms that the message was really shown.
        QCOMPARE(QToolTip::text(), QStringLiteral("Ask your friend"));
        tip.hideToolTip();
        QVERIFY(!tip.isToolTipShown());

        // A password field's end is the eye, even with a suffix icon.
        CustomTextFieldWidget password({.isPassword = true, .suffixIcon = QStringLiteral("assets/images/search.png")});
        QVERIFY(password.eyeButton());
        // Eye and icon both claim the end of the field. The eye takes it, and suffixButton() gives
        // null.
        QVERIFY(!password.suffixButton());
    }

    // A field whose owner holds its tooltip shows it for a moment as it starts: a wait,
    // the tooltip, another wait, gone. Off screen after the first wait, nothing more.
    void theTooltipGlimpsedAtTheStart_data()
    {
        // firstWaits is the number of waits asked for by the time the field is built; shows tells
        // whether the tooltip is up once the first of them is over.
        QTest::addColumn<bool>("toolTipKey");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<int>("firstWaits");
        QTest::addColumn<bool>("shows");
        QTest::newRow("the owner holds it, on screen") << true << true << 1 << true;
        // The wait is still asked for, since being on screen is judged only when it ends.
        QTest::newRow("the owner holds it, not on screen") << true << false << 1 << false;
        QTest::newRow("nobody holds it") << false << true << 0 << false;
    }

    // Replaces the scheduler of delayed steps with a list, so that the test decides when a wait is
    // over and no real time has to pass.
    void theTooltipGlimpsedAtTheStart()
    {
        QFETCH(bool, toolTipKey);
        QFETCH(bool, onScreen);
        QFETCH(int, firstWaits);
        QFETCH(bool, shows);
        // The waits asked for, run when the case says.
        struct Wait
        {
            std::chrono::milliseconds delay;
            // Becomes null by itself when the object is destroyed, so that a step whose field is
            // gone is not run.
            QPointer<QObject> context;
            std::function<void()> step;
        };
        // Declared before the guard and the field, and so destroyed after both: the recording
        // scheduler refers to this list until the former one is back.
        QList<Wait> waits;
        // Set before the field is built, because the constructor already asks for the first wait.
        // The scheduler in force until now is returned and kept.
        const CustomTextFieldWidget::Later before = CustomTextFieldWidget::setLater(
            [&waits](std::chrono::milliseconds delay, QObject *context, std::function<void()> step) {
                waits.append({delay, context, std::move(step)});
            });
        // A failed check returns from the test at once. The guard puts the former scheduler back
        // on that path too, so later tests do not write into a list that no longer exists.
        const auto restore = qScopeGuard([&before] { CustomTextFieldWidget::setLater(before); });
        const auto runFirst = [&waits] {
            // Taken off the list before its step runs, since the step may itself append the next
            // wait.
            const Wait wait = waits.takeFirst();
            QCOMPARE(wait.delay.count(), CustomTextFieldWidget::kToolTipGlimpse.count());
            if (wait.context)
                wait.step();
        };

        CustomTextFieldWidget field({.suffixIcon = QStringLiteral("assets/images/faq.png"),
                                     .isToolTipSuffix = true,
                                     .toolTipMessage = QStringLiteral("E-mail not verified"),
                                     .toolTipKey = toolTipKey});
        QCOMPARE(waits.size(), firstWaits);
        if (onScreen) {
            field.show();
            QVERIFY(QTest::qWaitForWindowExposed(&field));
        }
        QVERIFY(!field.isToolTipShown());
        // Nobody holds the tooltip: no wait was asked for, and there is nothing more to run.
        if (waits.isEmpty())
            return;
        // The end of the first wait. On screen, the tooltip comes up and the second wait is asked
        // for; off screen, neither happens.
        runFirst();
        QCOMPARE(field.isToolTipShown(), shows);
        if (!shows) {
            QVERIFY(waits.isEmpty());
            return;
        }
        QCOMPARE(QToolTip::text(), QStringLiteral("E-mail not verified"));
        QCOMPARE(waits.size(), 1);
        // The end of the second wait takes the tooltip down and asks for no third, so the glimpse
        // happens once.
        runFirst();
        QVERIFY(!field.isToolTipShown());
        QVERIFY(waits.isEmpty());
    }

    void disabledFieldTakesNoInput()
    {
        CustomTextFieldWidget field({.isEnabled = false});
        field.show();
        QTest::keyClicks(field.lineEdit(), QStringLiteral("abc"));
        QVERIFY(field.text().isEmpty());
        // The same keys are sent again to the same field. That they arrive now shows that the
        // disabled state kept them out before.
        field.setEnabledField(true);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("abc"));
        QCOMPARE(field.text(), QStringLiteral("abc"));
    }

    // With maxLines above one the field is built around a QPlainTextEdit: textEdit() is set and
    // lineEdit() gives null. The rules about the user's edits and the program's stay the same.
    void severalLines()
    {
        QStringList heard;
        CustomTextFieldWidget field({.onChanged = [&](const QString &t) { heard << t; }, .validator = requiredRule,
                                     .maxLines = 3});
        field.show();
        QVERIFY(!field.lineEdit());
        QVERIFY(field.textEdit());
        field.setText(QStringLiteral("one"));
        QVERIFY(heard.isEmpty());
        QVERIFY(field.errorText().isEmpty());
        QTest::keyClicks(field.textEdit(), QStringLiteral("x"));
        QCOMPARE(field.text(), QStringLiteral("onex"));
        QCOMPARE(heard.size(), 1);
        // The widget must have room for more than two lines of its font, and not just accept
        // several.
        QVERIFY(field.textEdit()->height() > field.textEdit()->fontMetrics().lineSpacing() * 2);
    }

    void severalLinesStartInViewBothWays_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void severalLinesStartInViewBothWays()
    {
        // A text longer than the field, so that the scroll bar shows beside the lines.
        QFETCH(Qt::LayoutDirection, direction);
        QWidget window;
        window.setLayoutDirection(direction);
        auto *layout = new QVBoxLayout(&window);
        auto *field = new CustomTextFieldWidget({.maxLines = 4});
        layout->addWidget(field);
        // Narrow enough for the long text below to wrap into more lines than the field shows,
        // which is what brings up the scroll bar.
        window.resize(330, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setText(QStringLiteral("I bought this as a gift for my brother and he loved it. I have been using mine "
                                      "every day for three weeks now: the battery easily lasts the whole working day, "
                                      "and the sound is clear and full even at low volume."));
        QPlainTextEdit *edit = field->textEdit();
        // The scroll bar appears only once the text is laid out, so it is waited for. Measured
        // earlier, the lines would still have the full width.
        QTRY_VERIFY(edit->verticalScrollBar()->isVisible());
        // The first line begins at the viewport's start, beside the scroll bar, not under it.
        const QTextCursor start(edit->document());
        // cursorRect() counts from the viewport's left edge. The text is English and begins at the
        // left on both pages, so anything but 0 means that the lines were shifted sideways.
        QCOMPARE(edit->cursorRect(start).left(), 0);
        // Moving the cursor makes the view scroll to it, which must not shift the lines sideways
        // either.
        edit->moveCursor(QTextCursor::Start);
        QCOMPARE(edit->cursorRect(start).left(), 0);
    }

    // The fields of several lines (a refund's reason, a ticket's description, the contact
    // message, the chat's message) start at the page's start side and put typed text on
    // the side its own direction starts it, each paragraph in its own direction.
    void severalLinesStartOnThePagesSide_data()
    {
        // page is the direction of the window and side the edge where the text, or the waiting
        // cursor, is expected. They differ when the typed text runs against the page.
        QTest::addColumn<bool>("composer");
        QTest::addColumn<Qt::LayoutDirection>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::LayoutDirection>("side");
        const QString arabic = QStringLiteral("وصل المنتج مكسورًا");
        const QString english = QStringLiteral("It arrived broken");
        // Six rows for each of the two widgets: both pages, each with nothing typed, with Arabic
        // and with English.
        for (const bool composer : {false, true}) {
            const char *field = composer ? "chat message" : "form field";
            QTest::addRow("%s, Arabic page, empty", field) << composer << Qt::RightToLeft << QString() << Qt::RightToLeft;
            QTest::addRow("%s, Arabic page, Arabic", field) << composer << Qt::RightToLeft << arabic << Qt::RightToLeft;
            QTest::addRow("%s, Arabic page, English", field) << composer << Qt::RightToLeft << english << Qt::LeftToRight;
            QTest::addRow("%s, English page, empty", field) << composer << Qt::LeftToRight << QString() << Qt::LeftToRight;
            QTest::addRow("%s, English page, Arabic", field) << composer << Qt::LeftToRight << arabic << Qt::RightToLeft;
            QTest::addRow("%s, English page, English", field) << composer << Qt::LeftToRight << english << Qt::LeftToRight;
        }
    }

    void severalLinesStartOnThePagesSide()
    {
        QFETCH(bool, composer);
        QFETCH(Qt::LayoutDirection, page);
        QFETCH(QString, typed);
        QFETCH(Qt::LayoutDirection, side);
        QWidget window;
        window.setLayoutDirection(page);
        auto *layout = new QVBoxLayout(&window);
        QPlainTextEdit *edit = nullptr;
        if (composer) {
            auto *chat = new ChatComposer(ChatComposer::Actions{});
            layout->addWidget(chat);
            edit = chat->field();
        } else {
            auto *field = new CustomTextFieldWidget({.maxLines = 4});
            layout->addWidget(field);
            edit = field->textEdit();
        }
        window.resize(400, 220);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        // Typed as the user types it, one character after another.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The characters are sent as text under an unknown key code, since Arabic letters need no
        // key of their own this way. Comparing first keeps a lost key from looking like a wrong
        // side.
        QCOMPARE(edit->toPlainText(), typed);
        // The viewport leaves out the frame and the scroll bar, and both the cursor and the lines
        // are measured within it.
        const int width = edit->viewport()->width();
        const QRect cursor = edit->cursorRect();
        if (typed.isEmpty()) {
            // The cursor waits at the page's start.
            if (side == Qt::RightToLeft)
                QVERIFY2(cursor.left() > width * 3 / 4, qPrintable(QString::number(cursor.left())));
            else
                QVERIFY2(cursor.left() < width / 4, qPrintable(QString::number(cursor.left())));
            // An empty block has no ink to measure; the place of the cursor is the whole check.
            return;
        }
        const QTextBlock block = edit->document()->firstBlock();
        QCOMPARE(block.textDirection(), side);
        QTextLayout *lines = block.layout();
        QVERIFY(lines && lines->lineCount() > 0);
        // The natural rectangle covers only the width the text takes up. The line's full rectangle
        // would span the field and touch both sides.
        const QRectF ink = lines->lineAt(0).naturalTextRect();
        // Against its side, the room left over on the other.
        const QString where = QStringLiteral("%1..%2 of %3").arg(ink.left()).arg(ink.right()).arg(width);
        // In a viewport 380 wide, ink from 250 to 376 passes as right-sided: 376 is beyond 368,
        // and the 250 left over is more than the 4 at the right. On the left the same two tests
        // are mirrored.
        if (side == Qt::RightToLeft)
            QVERIFY2(ink.right() > width - 12 && ink.left() > width - ink.right(), qPrintable(where));
        else
            QVERIFY2(ink.left() < 12 && width - ink.right() > ink.left(), qPrintable(where));
    }

    // The fields of one line: the program's form field (plain, phone with its code picker,
    // password) and a bare line edit of a screen (a ticket's reply, a search box), which the
    // program's style makes follow. Empty, the cursor and the hint wait at the page's start
    // side; typed text stands on the side its own direction starts it.
    void oneLineStartsOnThePagesSide_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Qt::LayoutDirection>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::LayoutDirection>("side");
        const QString arabic = QStringLiteral("رقم الطلب");
        const QString english = QStringLiteral("Order number");
        for (const char *kind : {"form field", "phone field", "password field", "bare line edit"}) {
            // Wrapped in QByteArray so that the characters are compared; two plain char pointers
            // would be compared by address.
            const bool password = QByteArray(kind) == "password field";
            const bool phone = QByteArray(kind) == "phone field";
            const QString rtlText = phone ? QStringLiteral("+9647801234567") : arabic;
            // A number has no side of its own: it stands at the page's start.
            const Qt::LayoutDirection rtlTextSide = phone ? Qt::LeftToRight : Qt::RightToLeft;
            QTest::addRow("%s, Arabic page, empty", kind) << kind << Qt::RightToLeft << QString() << Qt::RightToLeft;
            QTest::addRow("%s, English page, empty", kind) << kind << Qt::LeftToRight << QString() << Qt::LeftToRight;
            if (phone) {
                // The digits lie at the right here because the page does, although they are read
                // from left to right.
                QTest::addRow("%s, Arabic page, number", kind) << kind << Qt::RightToLeft << rtlText << Qt::RightToLeft;
                QTest::addRow("%s, English page, number", kind) << kind << Qt::LeftToRight << rtlText << rtlTextSide;
                // The phone filter drops letters, so the rows with Arabic and English words cannot
                // apply to this kind.
                continue;
            }
            QTest::addRow("%s, Arabic page, Arabic", kind) << kind << Qt::RightToLeft << arabic << Qt::RightToLeft;
            QTest::addRow("%s, English page, Arabic", kind) << kind << Qt::LeftToRight << arabic << Qt::RightToLeft;
            // A hidden password is dots: only where it starts is seen.
            if (!password) {
                QTest::addRow("%s, Arabic page, English", kind) << kind << Qt::RightToLeft << english << Qt::LeftToRight;
                QTest::addRow("%s, English page, English", kind) << kind << Qt::LeftToRight << english << Qt::LeftToRight;
            }
        }
    }

    void oneLineStartsOnThePagesSide()
    {
        QFETCH(QString, kind);
        QFETCH(Qt::LayoutDirection, page);
        QFETCH(QString, typed);
        QFETCH(Qt::LayoutDirection, side);
        // The application takes ownership of the style and frees the one set before, so a new one
        // can be set for each row. A bare QLineEdit follows the page and its text only through
        // this style.
        QApplication::setStyle(new OwnDirectionStyle);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QLineEdit *edit = nullptr;
        const QString hint = QStringLiteral("Write something...");
        if (kind == QLatin1String("bare line edit")) {
            edit = new QLineEdit;
            edit->setFrame(false);
            edit->setPlaceholderText(hint);
            layout->addWidget(edit);
        } else {
            // The hint is common to the three kinds of form field; what sets the password and the
            // phone field apart is filled in below.
            CustomTextFieldWidget::Params params{.hintText = hint};
            params.isPassword = kind == QLatin1String("password field");
            if (kind == QLatin1String("phone field")) {
                params.inputType = TextInputType::phone;
                params.showCodePicker = true;
                params.countryDialCode = QStringLiteral("+964");
            }
            auto *field = new CustomTextFieldWidget(params);
            layout->addWidget(field);
            edit = field->lineEdit();
        }
        // The page turns after the field is built, as when the language changes.
        window.resize(400, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Set on the window alone: the direction is passed down to children that have not been
        // given one of their own.
        window.setLayoutDirection(page);
        edit->setFocus();
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Checked before measuring, since a character dropped by a filter would move both the ink
        // and the cursor.
        QCOMPARE(edit->text(), typed);
        const int width = edit->width();
        const QString where = QStringLiteral("of %1").arg(width);
        // Where the ink of the field's text or hint lies, from a fresh drawing of it.
        const QImage picture = edit->grab().toImage();
        // Taken from the top right corner, which therefore has to be free of ink on both pages.
        const QColor background = picture.pixelColor(picture.width() - 1, 0);
        int first = picture.width();
        int last = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // With nothing drawn, last keeps its -1. Stopping here gives a clear message instead of a
        // puzzling pair of columns.
        QVERIFY2(last >= 0, "nothing drawn");
        const QString ink = QStringLiteral("%1..%2 %3").arg(first).arg(last).arg(where);
        // In a field 360 wide, ink from 200 to 352 passes as right-sided: 352 is beyond 348, and
        // 200 is more than the 8 left at the right.
        if (side == Qt::RightToLeft)
            QVERIFY2(last > width - 12 && first > width - last, qPrintable(ink));
        else
            QVERIFY2(first < 12 && width - last > first, qPrintable(ink));
        // The cursor waits after the text, at its start side when there is none.
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QString at = QStringLiteral("cursor at %1 %2").arg(cursor.left()).arg(where);
        if (typed.isEmpty()) {
            if (side == Qt::RightToLeft)
                QVERIFY2(cursor.left() > width * 3 / 4, qPrintable(at));
            else
                QVERIFY2(cursor.left() < width / 4, qPrintable(at));
        }
        // The text's own order: the first character typed stands at its start side (a hidden
        // password shows no order).
        if (!typed.isEmpty() && edit->echoMode() == QLineEdit::Normal) {
            // A phone number has no strong letter and falls back to left to right. On the Arabic
            // page it therefore stands at the right, yet its first digit is still left of its
            // last.
            const Qt::LayoutDirection order = TextDirection::of(typed, Qt::LeftToRight);
            edit->setCursorPosition(0);
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            edit->setCursorPosition(int(typed.size()));
            const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            // "Order number" must have the cursor further right at the end than at position 0, an
            // Arabic text further left. This tells the order of the characters apart from the side
            // they stand on.
            QVERIFY2(order == Qt::RightToLeft ? start > end : start < end,
                     qPrintable(QStringLiteral("start %1, end %2").arg(start).arg(end)));
        }
    }
};

// The class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// after it; without that the meta-object would be missing when linking.
QORVEL_TEST_MAIN(TestTextField)
#include "tst_text_field.moc"
