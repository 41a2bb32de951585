/*
 * Checks the profile form's rules and the preparation of a picked picture, without a backend or a
 * visible window. The mark and validation rules are called as plain functions: each data row sets
 * up a record, a configuration or six field texts, and the test compares the returned value. The
 * picker normally asks through a chooser, which the tests replace with a function that answers at
 * once. That chooser is shared state, so it is reset after each test.
 */
#include "features/profile/widgets/profile_form_rules.h"
#include "features/profile/widgets/profile_picture_picker.h"
#include "test_env.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

// Lets an optional string travel as a test data column, where an empty optional means that no
// check failed.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kVerified = QStringLiteral("assets/svg/verified_svg.svg");
const QString kNotVerified = QStringLiteral("assets/svg/not_verified_svg.svg");

// Returns an optional so that it can stand opposite std::nullopt in the conditional expressions
// below, which need a common type.
std::optional<CustomerVerification> verification(int email, int phone)
{
    CustomerVerification v;
    v.email = email;
    v.phone = phone;
    return v;
}

} // namespace

class TestProfileForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ProfilePicturePicker::setChooser({}); }

    void emailMarks_data();
    void emailMarks();
    void phoneMarks_data();
    void phoneMarks();
    void phoneEditableOnlyWhileUnverified();
    void updateChecks_data();
    void updateChecks();
    void pickedPictureIsFittedAndCompressed();
    void cancelledPickKeepsNothing();
};

void TestProfileForm::emailMarks_data()
{
    QTest::addColumn<int>("setting"); // -1: no configuration
    QTest::addColumn<bool>("verifiedAt");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("toolTip");
    // Without a configuration the verified mark is shown although the record has no verification
    // date.
    QTest::newRow("no configuration") << -1 << false << false << true << kVerified << QString();
    QTest::newRow("on, unverified") << 1 << false << false << true << kNotVerified << QStringLiteral("email_not_verified");
    QTest::newRow("on, verified") << 1 << true << false << true << kVerified << QString();
    // The last two rows hide the mark, but its icon and tool tip are still filled in and compared.
    // A typed address hides the mark even though the stored one is unverified.
    QTest::newRow("off") << 0 << false << false << false << kVerified << QString();
    QTest::newRow("typed a new address") << 1 << false << true << false << kNotVerified
                                         << QStringLiteral("email_not_verified");
}

void TestProfileForm::emailMarks()
{
    QFETCH(int, setting);
    QFETCH(bool, verifiedAt);
    QFETCH(bool, changed);
    QFETCH(bool, shown);
    QFETCH(QString, icon);
    QFETCH(QString, toolTip);
    ProfileModel record;
    // The email counts as verified when the record holds a date; a record without the field is
    // unverified.
    if (verifiedAt)
        record.email_verified_at = QStringLiteral("2026-01-01");
    // The phone setting stays at 1, so only the email setting can change the outcome.
    const auto v = setting < 0 ? std::nullopt : verification(setting, 1);
    const ProfileFormRules::Mark mark = ProfileFormRules::emailMark(v, record, changed);
    QCOMPARE(mark.shown, shown);
    QCOMPARE(mark.icon, icon);
    QCOMPARE(mark.toolTip, toolTip);
}

void TestProfileForm::phoneMarks_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("phoneVerified"); // -1: absent
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("icon");
    QTest::newRow("no configuration") << -1 << 0 << false << true << kVerified;
    QTest::newRow("on, unverified") << 1 << 0 << false << true << kNotVerified;
    QTest::newRow("on, verified") << 1 << 1 << false << true << kVerified;
    // A missing phone flag counts as verified, unlike a missing email date; the flag has to be
    // present and 0 for the unverified icon.
    QTest::newRow("on, absent flag") << 1 << -1 << false << true << kVerified;
    QTest::newRow("off") << 0 << 0 << false << false << kVerified;
    QTest::newRow("typed a new number") << 1 << 0 << true << false << kNotVerified;
}

void TestProfileForm::phoneMarks()
{
    QFETCH(int, setting);
    QFETCH(int, phoneVerified);
    QFETCH(bool, changed);
    QFETCH(bool, shown);
    QFETCH(QString, icon);
    ProfileModel record;
    if (phoneVerified >= 0)
        record.is_phone_verified = phoneVerified;
    const auto v = setting < 0 ? std::nullopt : verification(1, setting);
    const ProfileFormRules::Mark mark = ProfileFormRules::phoneMark(v, record, changed);
    QCOMPARE(mark.shown, shown);
    QCOMPARE(mark.icon, icon);
}

// The phone can be edited only when the record says 0 outright. No record, a record without the
// flag, and a flag of 1 all keep the field locked.
void TestProfileForm::phoneEditableOnlyWhileUnverified()
{
    ProfileModel record;
    QVERIFY(!ProfileFormRules::phoneEditable(std::nullopt));
    QVERIFY(!ProfileFormRules::phoneEditable(record));
    record.is_phone_verified = 1;
    QVERIFY(!ProfileFormRules::phoneEditable(record));
    record.is_phone_verified = 0;
    QVERIFY(ProfileFormRules::phoneEditable(record));
}

void TestProfileForm::updateChecks_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<std::optional<QString>>("failure");
    // The six texts are first name, last name, email, phone, password and confirmation, in that
    // order.
    const auto row = [](const char *name, QStringList texts, std::optional<QString> failure) {
        QTest::newRow(name) << texts << failure;
    };
    row("all good, no password", {"A", "B", "a@b.c", "1", "", ""}, std::nullopt);
    row("first name blank", {"  ", "B", "a@b.c", "1", "", ""}, QStringLiteral("first_name_is_required"));
    // Email and phone are empty here too, yet only the last name is reported: the checks run in
    // field order and stop at the first failure.
    row("last name empty", {"A", "", "", "", "", ""}, QStringLiteral("last_name_is_required"));
    row("email empty", {"A", "B", "", "1", "", ""}, QStringLiteral("email_is_required"));
    row("phone empty", {"A", "B", "a@b.c", " ", "", ""}, QStringLiteral("phone_must_be_required"));
    row("seven characters", {"A", "B", "a@b.c", "1", "1234567", "1234567"},
        QStringLiteral("minimum_password_is_8_character"));
    // The confirmation is both too short and different, and the length is reported first. An empty
    // confirmation is not treated as short: the row that leaves it out gets the mismatch text.
    row("confirmation short", {"A", "B", "a@b.c", "1", "12345678", "1234"},
        QStringLiteral("minimum_password_is_8_character"));
    row("differ by one", {"A", "B", "a@b.c", "1", "12345678", "12345679"},
        QStringLiteral("confirm_password_not_matched"));
    row("confirmation missing", {"A", "B", "a@b.c", "1", "12345678", ""},
        QStringLiteral("confirm_password_not_matched"));
    row("eight and matching", {"A", "B", "a@b.c", "1", "12345678", "12345678"}, std::nullopt);
}

void TestProfileForm::updateChecks()
{
    QFETCH(QStringList, texts);
    QFETCH(std::optional<QString>, failure);
    // Filled by position, so each row must supply all six texts in the order of the form's fields.
    const ProfileFormRules::Form form{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    QCOMPARE(ProfileFormRules::firstFailure(form), failure);
}

void TestProfileForm::pickedPictureIsFittedAndCompressed()
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("big.png"));
    // Twice as wide as it is high: fitting 1600 to 500 scales by 0.3125, which turns 800 into 250
    // and keeps the proportions.
    QImage big(1600, 800, QImage::Format_RGB32);
    big.fill(Qt::red);
    QVERIFY(big.save(original));
    ProfilePicturePicker::setChooser([original](QWidget *) { return std::optional<QString>(original); });

    const std::optional<QString> picked = ProfilePicturePicker::pick(nullptr);
    QVERIFY(picked);
    // The result is a separate file, so the customer's own picture is not overwritten.
    QVERIFY(*picked != original);
    // Opens the result again from disk, so format and size describe what was really written: a PNG
    // went in and a JPEG comes out.
    QImageReader reader(*picked);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(500, 250));
    // The prepared picture is left for the caller to use, so the test deletes it itself.
    QFile::remove(*picked);
}

void TestProfileForm::cancelledPickKeepsNothing()
{
    // An empty optional from the chooser means the customer cancelled, and pick() passes that on
    // as no picture.
    ProfilePicturePicker::setChooser([](QWidget *) { return std::optional<QString>(); });
    QVERIFY(!ProfilePicturePicker::pick(nullptr));
    QTemporaryDir dir;
    // The name ends in .jpg but the bytes are plain text, so prepare() has to judge by content and
    // return nothing.
    const QString notAPicture = dir.filePath(QStringLiteral("notes.jpg"));
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QVERIFY(!ProfilePicturePicker::prepare(notAPicture));
}

QORVEL_TEST_MAIN(TestProfileForm)
#include "tst_profile_form.moc"
