/*
 * Follows the theme from the stored flag to the pixels a page paints. Controller tests open a
 * SettingsStore on an ini file in a temporary directory of their own, so one test's flag can't
 * reach another, while the colour lookup test runs the program's own init() and reads the
 * controller through navigatorKey. Style sheet, palette and layout direction belong to the whole
 * application, so cleanup() puts them back after each test function and data row.
 */
#include "app_context.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "test_env.h"
#include "theme/app_fonts.h"
#include "theme/controllers/theme_controller.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "utill/app_constants.h"
#include "utill/color_resources.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QString iniIn(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("settings.ini")); }

// A small page as screens build them: a title, a hint, a field and a button, each at
// the start edge of its row.
class SamplePage : public QWidget
{
public:
    // The texts are looked up once, here, so the language has to be chosen before a page is built.
    SamplePage()
    {
        // A style sheet can select on dynamic properties. Set before the widget is first polished,
        // they need no repolish.
        setProperty("page", true);
        // Asks for the style sheet's background to be painted, which a QWidget subclass doesn't
        // generally do by itself. The screenshot test reads a pixel of it.
        setAttribute(Qt::WA_StyledBackground, true);
        auto *column = new QVBoxLayout(this);
        title = new QLabel(getTranslated("choose_language"));
        hint = new QLabel(getTranslated("email_is_required"));
        hint->setProperty("hint", true);
        field = new QLineEdit;
        // The fixed widths, 220 here and 160 for the button, stay below half of the 640 pixel
        // page, so a widget lies wholly on one side.
        field->setFixedWidth(220);
        field->setPlaceholderText(getTranslated("enter_valid_email_address"));
        button = new QPushButton(getTranslated("language"));
        button->setFixedWidth(160);
        // The casts give the braced list one element type; with mixed pointer types the loop would
        // not compile.
        for (QWidget *w : {static_cast<QWidget *>(title), static_cast<QWidget *>(hint), static_cast<QWidget *>(field),
                           static_cast<QWidget *>(button)}) {
            auto *row = new QHBoxLayout;
            row->addWidget(w);
            // The stretch takes the spare width after the widget. In a right-to-left layout the
            // row is mirrored and the widget ends up at the right.
            row->addStretch();
            column->addLayout(row);
        }
        // Keeps the rows at the top and leaves the bottom of the page bare for the background
        // check.
        column->addStretch();
    }
    // Children of the page once their rows join its layout, so these pointers are valid only as
    // long as the page.
    QLabel *title;
    QLabel *hint;
    QLineEdit *field;
    QPushButton *button;
};

} // namespace

class ThemeTest : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole run, so the pictures of all rows lie together.
    QTemporaryDir m_screens{QDir::tempPath() + QStringLiteral("/qorvel-screens-XXXXXX")};

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps the pictures on disk after the run, where they can be looked at.
        m_screens.setAutoRemove(false);
        QVERIFY(m_screens.isValid());
    }

    void cleanup()
    {
        // applyRestylesTheRunningProgram() relies on this: it expects an empty sheet until apply()
        // is called.
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void noStoredThemeIsLight()
    {
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(iniIn(dir));
        ThemeController controller(store);
        QVERIFY(!controller.darkTheme());
        QVERIFY(!controller.theme().isDark);
        // rgba() packs a colour as 0xAARRGGBB, so the leading FF also checks that it is opaque.
        QCOMPARE(controller.theme().scaffoldBackgroundColor.rgba(), 0xFFF8FAFCu);
    }

    void flagSurvivesRestart()
    {
        QTemporaryDir dir;
        {
            // The block ends the first controller and the test's hold on its store before the file
            // is opened again, so the two runs have only the ini file in common.
            auto store = std::make_shared<SettingsStore>(iniIn(dir));
            ThemeController firstRun(store);
            QSignalSpy changed(&firstRun, &ChangeNotifier::changed);
            firstRun.toggleTheme();
            QVERIFY(firstRun.darkTheme());
            QCOMPARE(changed.count(), 1);
        }
        auto reopened = std::make_shared<SettingsStore>(iniIn(dir));
        ThemeController secondRun(reopened);
        QVERIFY(secondRun.darkTheme());
        QVERIFY(secondRun.theme().isDark);
    }

    void twoTogglesReturnToTheFirstTheme()
    {
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(iniIn(dir));
        ThemeController controller(store);
        controller.toggleTheme();
        controller.toggleTheme();
        QVERIFY(!controller.darkTheme());
        // The second toggle has to write false. A removed key would read as an empty optional and
        // fail here.
        QCOMPARE(store->getBool(QString::fromLatin1(AppConstants::theme)), std::optional<bool>(false));
    }

    void themeValues()
    {
        const AppTheme l = light();
        const AppTheme &d = dark();
        QCOMPARE(l.fontFamily, QStringLiteral("Cairo"));
        QCOMPARE(d.fontFamily, QStringLiteral("Cairo"));
        QCOMPARE(l.primaryColor.rgba(), 0xFF0D5670u);
        QCOMPARE(l.colorScheme.primary.rgba(), 0xFF0D5670u);
        // The dark theme keeps the brand primary, while its scheme's primary is lighter.
        QCOMPARE(d.primaryColor.rgba(), 0xFF0D5670u);
        QCOMPARE(d.colorScheme.primary.rgba(), 0xFF62A9BFu);
        QCOMPARE(l.colorScheme.secondary.rgba(), 0xFFC9AE53u);
        QCOMPARE(d.colorScheme.secondary.rgba(), 0xFFC9AE53u);
        QCOMPARE(d.scaffoldBackgroundColor.rgba(), 0xFF101A1Fu);
        QCOMPARE(d.cardBorderColor.rgba(), 0xFF31434Cu);
        QCOMPARE(l.colorScheme.error.rgba(), 0xFFB42318u);
        QCOMPARE(d.colorScheme.error.rgba(), 0xFFFFB4ABu);
        // A second call gives the same object, not an equal copy.
        QCOMPARE(&dark(), &d);
    }

    void fontsFromTheAssets()
    {
        const QStringList loaded = AppFonts::loadApplicationFonts();
        // On failure the message lists the loaded families, which tells an empty result from a
        // font registered under another name.
        QVERIFY2(loaded.contains(QStringLiteral("Cairo")), qPrintable(loaded.join(QStringLiteral(", "))));
        QCOMPARE(AppFonts::family(), QStringLiteral("Cairo"));
        QVERIFY(AppFonts::families().size() >= 1);
    }

    void applyRestylesTheRunningProgram()
    {
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(iniIn(dir));
        ThemeController controller(store);
        // Shown before apply(), so the last check proves that a restyle also reaches widgets
        // already on screen.
        QWidget existing;
        existing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&existing));

        // Before apply() a toggle only changes the flag.
        controller.toggleTheme();
        QVERIFY(qApp->styleSheet().isEmpty());
        // Back to light, so that apply() starts from the light colours.
        controller.toggleTheme();

        controller.apply();
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF8FAFCu);
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#0d5670")));
        QVERIFY(QApplication::font().families().contains(QStringLiteral("Cairo")));

        // After apply() a toggle restyles by itself, with no second call.
        controller.toggleTheme();
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFF101A1Fu);
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#62a9bf")));
        // Retries while events are processed, as an existing widget may take on the new palette
        // later than the application does.
        QTRY_COMPARE(existing.palette().color(QPalette::Window).rgba(), 0xFF101A1Fu);
    }

    void colorResourcesFollowTheFlag()
    {
        QString error;
        // init() is a coroutine; waitFor() runs an event loop until it has finished.
        QVERIFY2(QCoro::waitFor(init(&error)), qPrintable(error));
        navigatorKey.attach();
        auto *theme = navigatorKey.currentContext()->read<ThemeController>();
        // The flag may already be dark when the program starts, and the first group of values is
        // the light one.
        if (theme->darkTheme())
            theme->toggleTheme();

        QCOMPARE(ColorResources::getHomeBg().rgba(), 0xFFFCFCFCu);
        QCOMPARE(ColorResources::iconBg().rgba(), 0xFFF9F9F9u);
        QCOMPARE(ColorResources::getImageBg().rgba(), 0xFF0D5670u);
        QCOMPARE(ColorResources::getPrimary().rgba(), 0xFF0D5670u);
        QCOMPARE(ColorResources::getTextTitle().rgba(), 0xFF000743u);

        theme->toggleTheme();
        QCOMPARE(ColorResources::getHomeBg().rgba(), 0xFF3D3D3Du);
        QCOMPARE(ColorResources::getImageBg().rgba(), 0xFF3F4347u);
        QCOMPARE(ColorResources::getPrimary().rgba(), 0xFFF0F0F0u);
        QCOMPARE(ColorResources::getTextTitle().rgba(), 0xFFFFFFFFu);
        const QColor faint = ColorResources::iconBg();
        QCOMPARE(faint.rgb(), QColor::fromRgba(0xFF0D5670).rgb());
        // The brand primary at about 5 % opacity: 0.05 * 255 = 12.75, rounded to 13.
        QCOMPARE(faint.alpha(), 13);
        theme->toggleTheme();
        navigatorKey.reset();
        // Without a root context the light values apply.
        QCOMPARE(ColorResources::getSearchBg().rgba(), 0xFFF4F7FCu);
    }

    void samplePageScreenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("dark");
        QTest::newRow("arabic-dark") << "ar" << "IQ" << true;
        QTest::newRow("english-light") << "en" << "US" << false;
    }
    void samplePageScreenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(bool, dark);
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(iniIn(dir));
        // Stored before the controllers are built, because the store is the only way this test
        // hands them language and theme.
        store->setString(QString::fromLatin1(AppConstants::languageCode), language);
        store->setString(QString::fromLatin1(AppConstants::countryCode), country);
        store->setBool(QString::fromLatin1(AppConstants::theme), dark);
        LocalizationController localization(nullptr, store);
        ThemeController theme(store);
        theme.apply();

        SamplePage page;
        page.resize(640, 360);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The checks below use widget coordinates as image coordinates, which match at a device
        // pixel ratio of 1.
        const QImage shot = page.grab().toImage();
        // The row's name becomes part of the file name, as in sample-arabic-dark.png, so rows
        // don't overwrite each other.
        const QString path = m_screens.filePath(QStringLiteral("sample-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(shot.save(path));
        qInfo().noquote() << "screenshot:" << path;

        const bool rtl = language == QLatin1String("ar");
        QCOMPARE(page.layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const int half = page.width() / 2;
        for (QWidget *w : {static_cast<QWidget *>(page.title), static_cast<QWidget *>(page.field),
                           static_cast<QWidget *>(page.button)}) {
            // In page coordinates. With a margin of 10, for example, the field covers x 10 to 229
            // in English and starts at 410 in Arabic, on either side of 320.
            const QRect box(w->mapTo(&page, QPoint(0, 0)), w->size());
            if (rtl)
                QVERIFY2(box.left() > half, qPrintable(w->metaObject()->className()));
            else
                QVERIFY2(box.right() < half, qPrintable(w->metaObject()->className()));
        }
        QCOMPARE(page.title->text(), rtl ? QStringLiteral("اختر اللغة") : QStringLiteral("Choose language"));

        // The look comes from the one style sheet: page background and the filled button.
        const AppTheme look = theme.theme();
        // Near the bottom left corner, at (2, 357) on a page 360 high, where no widget lies.
        QCOMPARE(shot.pixelColor(2, shot.height() - 3).rgb(), look.scaffoldBackgroundColor.rgb());
        const QRect button(page.button->mapTo(&page, QPoint(0, 0)), page.button->size());
        // Just inside the left edge at mid height, clear of the corners and of the centred text.
        QCOMPARE(shot.pixelColor(button.left() + 4, button.center().y()).rgb(), look.filledButtonBackground.rgb());
        // The mirrored page really differs: the right half holds the field in Arabic only.
        const QRect field(page.field->mapTo(&page, QPoint(0, 0)), page.field->size());
        QCOMPARE(shot.pixelColor(field.center().x(), field.top() + 3).rgb(), look.inputFillColor.rgb());
    }
};

QORVEL_TEST_MAIN(ThemeTest)
#include "tst_theme.moc"
