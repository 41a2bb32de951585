// The sample shop's accounts: sign-in by password or by code, registration, code
// checks and password reset, with the accounts and the tokens issued kept in a state
// file (--state) so they outlive a run. Every code is 123456; each one "sent" is
// printed with its number on stderr.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>
#include <memory>

using SampleRequests::member;
using SampleRequests::phoneOf;

using Json = nlohmann::ordered_json;

namespace {

// The value is stored when a code is sent and compared with that entry later, so it is accepted
// only for an identity and purpose that had a code sent.
constexpr const char *kCode = "123456";
// Given to seeded accounts when they are created; an account already in the state file keeps the
// password it has.
constexpr const char *kSamplePassword = "qorvel-sample";

// Turns null, numbers and other types into "", so handlers can read request fields without get
// throwing on a wrong type.
std::string str(const Json &value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
}

FakeResponse failure(const std::string &code, const std::string &message, int status = 403)
{
    // 403, never 401: a 401 would end the program's guest session.
    return FakeResponse::json(Json{{"errors", Json::array({Json{{"code", code}, {"message", message}}})}}, status);
}

// Each byte becomes two hex digits, so randomHex(20) gives 40 characters. The buffer starts
// uninitialized, and the loop has to fill all of it before it is read.
std::string randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return raw.toHex().toStdString();
}

// All state is one JSON object: an "accounts" array, the tables "tokens", "temporary" and "codes",
// and the number counters. The finders return pointers into the array, which adding or removing an
// account can invalidate, so use them before that. Whoever writes through such a pointer must call
// save afterwards.
class Accounts
{
public:
    explicit Accounts(QString stateFile) : m_file(std::move(stateFile))
    {
        // Loading comes first so that seeding can see which customers already exist. The save at
        // the end is needed because seed and giveProfile change accounts after addAccount has
        // written the file.
        load();
        seed("+9647801234567", "Sample Customer", true);
        // This customer starts with an unverified phone, which leads a password sign-in to the
        // temporary token answer instead of a session.
        seed("+9647801234568", "Second Customer", false);
        // Signed in, with nothing ordered yet.
        seed("+9647801234569", "New Customer", true);
        giveProfile("+9647801234567");
        save();
    }

    Json *byPhone(const std::string &phone)
    {
        // Both sides go through phoneOf, so the comparison is between reduced forms, not
        // spellings. If the wanted number reduces to nothing, no account matches.
        const std::string wanted = phoneOf(phone);
        for (Json &account : m_state["accounts"])
            if (!wanted.empty() && phoneOf(str(member(account, "phone"))) == wanted)
                return &account;
        return nullptr;
    }
    // The phone is tried before the e-mail, which has to match exactly, including case. Accounts
    // without an e-mail read as "", so the empty test keeps a blank identity from matching the
    // first of them.
    Json *byIdentity(const std::string &identity)
    {
        if (Json *account = byPhone(identity))
            return account;
        for (Json &account : m_state["accounts"])
            if (!identity.empty() && str(account["email"]) == identity)
                return &account;
        return nullptr;
    }
    // Resolves in two steps, token to phone and phone to account, so a token whose account is gone
    // finds nobody.
    Json *byToken(const RecordedRequest &request)
    {
        const QByteArray header = request.header("Authorization");
        if (!header.startsWith("Bearer "))
            return nullptr;
        // 7 is the length of "Bearer " with its space; the prefix is matched with exact case.
        const std::string token = header.mid(7).toStdString();
        const Json &tokens = m_state["tokens"];
        // at throws for a key that is not there, so unknown tokens have to leave here.
        if (!tokens.contains(token))
            return nullptr;
        return byPhone(str(tokens.at(token)));
    }

    // The salt goes before the password and the digest is stored as hex. Changing either would
    // make every password in an existing state file stop matching.
    static std::string hash(const std::string &salt, const std::string &password)
    {
        return QCryptographicHash::hash(QByteArray::fromStdString(salt + password), QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }
    // Draws a fresh salt each time, so the same password gives a different hash on each account.
    // It only changes the record; the caller has to save.
    static void setPassword(Json &account, const std::string &password)
    {
        const std::string salt = randomHex(8);
        account["salt"] = salt;
        account["password_hash"] = hash(salt, password);
    }
    // An account that has no salt yet matches no password, so one fresh from addAccount cannot
    // sign in by password until setPassword has run.
    static bool passwordMatches(const Json &account, const std::string &password)
    {
        return account.contains("salt") && str(member(account, "password_hash")) == hash(str(member(account, "salt")), password);
    }

    // Earlier tokens stay in the table, so a customer can be signed in from several places. A
    // token lasts until revoke or removeAccount drops it.
    std::string issueToken(const std::string &phone)
    {
        const std::string token = randomHex(20);
        m_state["tokens"][token] = phone;
        save();
        return token;
    }
    // Kept in a table of its own, so byToken does not accept it as a sign-in; it only lets its
    // phone finish a registration.
    std::string issueTemporary(const std::string &phone)
    {
        const std::string token = randomHex(16);
        m_state["temporary"][token] = phone;
        save();
        return token;
    }
    // A temporary token works once, and only with exactly the phone it was issued for. Its removal
    // is not saved here; the registration handler's addAccount call writes the file next.
    bool takeTemporary(const std::string &token, const std::string &phone)
    {
        Json &temporary = m_state["temporary"];
        // contains has to come first, because the brackets would add an empty entry for an unknown
        // token.
        if (!temporary.contains(token) || str(temporary[token]) != phone)
            return false;
        temporary.erase(token);
        return true;
    }
    // Only the token presented is dropped, so other sign-ins of the same customer remain. An
    // unknown token erases nothing.
    void revoke(const RecordedRequest &request)
    {
        const QByteArray header = request.header("Authorization");
        if (header.startsWith("Bearer "))
            m_state["tokens"].erase(header.mid(7).toStdString());
        save();
    }

    // A code "sent" to an identity, for `purpose` ("verify", "reset").
    void sendCode(const std::string &identity, const std::string &purpose)
    {
        // The purpose is part of the key, as in "verify:+9647801234568", so a code sent for
        // verifying cannot reset a password. Sending again replaces the earlier entry.
        m_state["codes"][purpose + ":" + identity] = kCode;
        save();
        QTextStream(stderr) << "sample shop: code for " << QString::fromStdString(identity) << ": " << kCode
                            << Qt::endl;
    }
    // The identity must be spelled exactly as it was for sendCode, since no phone normalising
    // happens here. A wrong code leaves the entry in place for another try; a right one is removed
    // only when consume is set.
    bool checkCode(const std::string &identity, const std::string &purpose, const std::string &code, bool consume)
    {
        Json &codes = m_state["codes"];
        const std::string key = purpose + ":" + identity;
        if (!codes.contains(key) || str(codes[key]) != code)
            return false;
        if (consume)
            codes.erase(key);
        save();
        return true;
    }

    // The account has no password yet and counts as verified unless the caller changes that. The
    // reference returned is good until the next account is added or removed. Fields set through it
    // come after the save here, so the caller must save again.
    Json &addAccount(const std::string &phone, const std::string &name)
    {
        // The id is drawn before "accounts" is looked up. ordered_json keeps its members in a
        // vector, so creating the counter can move the others and would break a reference taken
        // earlier.
        Json account{{"id", nextNumber("next_customer_id", 1)}, {"name", name}, {"phone", phone},
                     {"email", nullptr}, {"phone_verified", true}};
        m_state["accounts"].push_back(account);
        save();
        return m_state["accounts"].back();
    }

    // With a state file the counter carries on after a restart; without one, guests begin at 1001
    // again.
    long long nextGuestId() { return nextNumber("next_guest_id", 1001); }

    // The account and the sign-ins it holds go; the seeded customers come back at the
    // next start.
    void removeAccount(long long id)
    {
        Json &list = m_state["accounts"];
        for (auto it = list.begin(); it != list.end(); ++it) {
            // get throws on an id that is not a number, so the type is tested before the value is
            // compared.
            if (!(*it)["id"].is_number_integer() || (*it)["id"].get<long long>() != id)
                continue;
            // The phone is copied out before the erase destroys the record, because it is needed
            // below to find the tokens.
            const std::string phone = str((*it)["phone"]);
            list.erase(it);
            Json &tokens = m_state["tokens"];
            // erase returns the next entry, so the iterator advances only when a token is kept;
            // advancing in both cases would skip the one after each erased token.
            for (auto t = tokens.begin(); t != tokens.end();) {
                if (str(t.value()) == phone)
                    t = tokens.erase(t);
                else
                    ++t;
            }
            break;
        }
        save();
    }

    // Without a file name the accounts live in memory only. A file that cannot be opened is passed
    // over silently, and the run continues with what is in memory.
    void save()
    {
        if (m_file.isEmpty())
            return;
        // QSaveFile writes aside and replaces the old file at commit, so an interrupted write
        // leaves the previous state whole.
        QSaveFile file(m_file);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QByteArray::fromStdString(m_state.dump(2)));
        file.commit();
    }

private:
    // The counter holds the next free number: on an empty state the customer counter returns 1 and
    // stores 2. It is saved before the number is used, so a restart does not give it out twice.
    long long nextNumber(const char *key, long long first)
    {
        Json &counter = m_state[key];
        const long long value = counter.is_number_integer() ? counter.get<long long>() : first;
        counter = value + 1;
        save();
        return value;
    }

    void load()
    {
        QFile file(m_file);
        if (!m_file.isEmpty() && file.open(QIODevice::ReadOnly)) {
            // With exceptions turned off, unreadable text yields a value that is not an object,
            // and the shop starts from an empty state instead of stopping.
            Json parsed = Json::parse(file.readAll().toStdString(), nullptr, false);
            if (parsed.is_object())
                m_state = parsed;
        }
        // The other methods call contains, erase and the brackets on these tables without
        // checking, so a missing or wrongly typed one is replaced by an empty object here.
        for (const char *key : {"tokens", "temporary", "codes"})
            if (!m_state[key].is_object())
                m_state[key] = Json::object();
        if (!m_state["accounts"].is_array())
            m_state["accounts"] = Json::array();
    }

    // A customer who is already in the state file is left alone, so a changed password or a
    // verified phone survives a restart.
    void seed(const std::string &phone, const std::string &name, bool verified)
    {
        if (byPhone(phone))
            return;
        Json &account = addAccount(phone, name);
        // addAccount marks the phone as verified, so the flag is set afterwards to what the seed
        // asks for.
        account["phone_verified"] = verified;
        setPassword(account, kSamplePassword);
    }

    // What the sample customer's profile shows: a name, an unverified e-mail, a verified
    // phone, a picture, a balance, points, orders and referrals.
    void giveProfile(const std::string &phone)
    {
        // A stored f_name shows that the profile was given before. Without that test each start
        // would refill the balance and points the customer had spent.
        Json *account = byPhone(phone);
        if (!account || account->contains("f_name"))
            return;
        (*account)["f_name"] = "سارة";
        (*account)["l_name"] = "أحمد الجبوري";
        (*account)["email"] = "sara.aljubouri@example.com";
        (*account)["image"] = std::string(FakeBackend::sampleOrigin) + "/storage/app/public/profile/hiba-nouri.png";
        (*account)["wallet_balance"] = 125.5;
        (*account)["loyalty_point"] = 340;
        (*account)["orders_count"] = 25;
        (*account)["referral_user_count"] = 2;
    }

    QString m_file;
    // It has to begin as an object, because load adds the tables by key even when there is no file
    // to read.
    Json m_state = Json::object();
};

// The customer's record as the shop gives it.
Json profileOf(const Json &account)
{
    // Accounts without f_name and l_name split the stored name at its first space: "Second
    // Customer" gives "Second" and "Customer", and a single word gives an empty last name.
    const std::string name = str(member(account, "name"));
    const std::string first = account.contains("f_name") ? str(member(account, "f_name")) : name.substr(0, name.find(' '));
    const std::string last = account.contains("l_name") ? str(member(account, "l_name"))
                             : name.find(' ') == std::string::npos ? std::string()
                                                                   : name.substr(name.find(' ') + 1);
    // Only the full address of the picture is stored. The file name is what follows the last
    // slash, here "hiba-nouri.png"; with no slash, rfind returns npos, adding 1 wraps to 0, and
    // the whole text is used.
    const std::string image = str(member(account, "image"));
    const bool phoneVerified = member(account, "phone_verified").is_boolean() && member(account, "phone_verified").get<bool>();
    // Fields are picked one by one, so the salt and the password hash do not reach the answer. The
    // name is rebuilt from its two parts, so an edited first name shows even though the stored
    // "name" is unchanged. Numbers the account lacks are given as 0, and the referral code is
    // "QRV" plus the id, as in QRV1.
    Json profile{{"id", member(account, "id")},
                 {"name", first + (last.empty() ? "" : " " + last)},
                 {"f_name", first},
                 {"l_name", last},
                 {"phone", member(account, "phone")},
                 {"image", image.empty() ? Json(nullptr) : Json(image.substr(image.rfind('/') + 1))},
                 {"image_full_url", image.empty() ? Json(nullptr)
                                                  : Json{{"key", image.substr(image.rfind('/') + 1)},
                                                         {"path", image},
                                                         {"status", 200}}},
                 {"email", account.contains("email") ? member(account, "email") : Json(nullptr)},
                 {"email_verified_at", nullptr},
                 {"created_at", "2025-03-14T09:20:00.000000Z"},
                 {"updated_at", "2026-11-02T17:45:00.000000Z"},
                 {"wallet_balance", account.contains("wallet_balance") ? member(account, "wallet_balance") : Json(0)},
                 {"loyalty_point", account.contains("loyalty_point") ? member(account, "loyalty_point") : Json(0)},
                 {"referral_code", "QRV" + std::to_string(member(account, "id").is_number_integer() ? member(account, "id").get<long long>() : 0)},
                 {"referral_user_count", account.contains("referral_user_count") ? member(account, "referral_user_count") : Json(0)},
                 {"orders_count", account.contains("orders_count") ? member(account, "orders_count") : Json(0)},
                 {"is_phone_verified", phoneVerified ? 1 : 0}};
    return profile;
}

Json message(const std::string &text) { return Json{{"message", text}}; }

} // namespace

// Creating the accounts reads the state file, seeds the customers and writes it back. The hooks
// given to the shop and the routes given to the backend then all share that one object through the
// shared_ptr.
void registerAuth(FakeBackend &backend, SampleShop &shop)
{
    auto accounts = std::make_shared<Accounts>(shop.options().stateFile);
    // Gives the phone as stored in the account, or "" when the request holds no valid token.
    shop.setCustomerLookup([accounts](const RecordedRequest &request) {
        const Json *account = accounts->byToken(request);
        return account ? str(member(*account, "phone")) : std::string();
    });
    // The profile is built anew on each call, so it shows the current balance and points; nobody
    // signed in gives null.
    shop.setCustomerRecordLookup([accounts](const RecordedRequest &request) {
        const Json *account = accounts->byToken(request);
        return account ? profileOf(*account) : Json();
    });
    // A wallet payment: the balance the profile shows pays for it, to the cent.
    shop.setWalletDebit([accounts](const RecordedRequest &request, double amount) {
        Json *account = accounts->byToken(request);
        if (!account || amount < 0)
            return false;
        const Json &held = (*account)["wallet_balance"];
        // Money is counted in whole cents, because doubles cannot hold most decimal fractions:
        // 0.29 times 100 falls just under 29 and would be cut to 28 without rounding. Paying 25.25
        // from 125.5 is 12550 less 2525, which leaves 100.25. A balance that is missing or not a
        // number counts as 0.
        const long long cents = held.is_number() ? std::llround(held.get<double>() * 100.0) : 0;
        const long long due = std::llround(amount * 100.0);
        // A payment equal to the balance passes and leaves 0, so a debit cannot take the balance
        // below zero.
        if (due > cents)
            return false;
        (*account)["wallet_balance"] = double(cents - due) / 100.0;
        accounts->save();
        return true;
    });

    shop.setWalletCredit([accounts](const RecordedRequest &request, double amount) {
        Json *account = accounts->byToken(request);
        // Unlike the debit, which lets a zero amount through, a credit has to be above zero.
        if (!account || amount <= 0)
            return false;
        const Json &held = (*account)["wallet_balance"];
        const long long cents = held.is_number() ? std::llround(held.get<double>() * 100.0) : 0;
        (*account)["wallet_balance"] = double(cents + std::llround(amount * 100.0)) / 100.0;
        accounts->save();
        return true;
    });

    // Points into wallet money: the points the profile shows pay for it.
    shop.setLoyaltyExchange([accounts](const RecordedRequest &request, qint64 points, double money) {
        Json *account = accounts->byToken(request);
        // All refusals come before the first change, so a failed exchange leaves both points and
        // wallet as they were.
        if (!account || points <= 0 || money < 0)
            return false;
        const Json &held = (*account)["loyalty_point"];
        // The value is copied out because held refers into the account, and looking up
        // wallet_balance below can add a member and move the others.
        const double have = held.is_number() ? held.get<double>() : 0;
        if (double(points) > have)
            return false;
        // A whole remainder is stored as an integer and any other as a decimal: 340 less 100 is
        // kept as 240, and 340.5 less 100 as 240.5.
        const double left = have - double(points);
        (*account)["loyalty_point"] = left == std::floor(left) ? Json(qint64(left)) : Json(left);
        const Json &balance = (*account)["wallet_balance"];
        const long long cents = balance.is_number() ? std::llround(balance.get<double>() * 100.0) : 0;
        (*account)["wallet_balance"] = double(cents + std::llround(money * 100.0)) / 100.0;
        // One save after both changes keeps the file from holding the spent points without the
        // money.
        accounts->save();
        return true;
    });

    // A guest's account made at the checkout: it signs in with the order address's
    // phone and the password given, the number already known to the shop.
    shop.setCustomerMaker(
        [accounts](const std::string &phone, const std::string &name, const std::string &password) {
            // A null answer means that the number is unusable or already has an account; the
            // existing account is not touched.
            if (phoneOf(phone).empty() || accounts->byPhone(phone))
                return Json();
            Json &account = accounts->addAccount(phoneOf(phone), name.empty() ? std::string("New Customer") : name);
            Accounts::setPassword(account, password);
            accounts->save();
            // Returns the profile only. No token is issued here, so the customer still has to sign
            // in with the password.
            return profileOf(account);
        },
        [accounts](const std::string &phone) { return accounts->byPhone(phone) != nullptr; });

    // A token for `phone` that `request` earned: the customer is signed in, and what the
    // guest the request names kept (the cart) becomes the customer's.
    const SampleShop *owner = &shop;
    // The token is stored before the shop is told of the sign-in. The shop is captured by plain
    // pointer, so it must outlive the handlers that hold this function.
    const auto signIn = [accounts, owner](const RecordedRequest &request, const std::string &phone) {
        const std::string token = accounts->issueToken(phone);
        owner->customerSignedIn(request, phone);
        return token;
    };

    backend.on("GET", QStringLiteral("/api/v1/get-guest-id"), [accounts](const RecordedRequest &) {
        return FakeResponse::json(Json{{"guest_id", accounts->nextGuestId()}});
    });
    // Answers the same whether or not the request carried a known token, so signing out twice does
    // no harm.
    backend.on("GET", QStringLiteral("/api/v1/auth/logout"), [accounts](const RecordedRequest &request) {
        accounts->revoke(request);
        return FakeResponse::json(message("Signed out."));
    });
    backend.on("GET", QStringLiteral("/api/v1/customer/info"), [accounts](const RecordedRequest &request) {
        const Json *account = accounts->byToken(request);
        if (!account)
            return FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}}, 401);
        return FakeResponse::json(profileOf(*account));
    });
    // Uploaded pictures, kept for the run.
    auto uploads = std::make_shared<QHash<QString, QByteArray>>();
    // The path is the key itself, so it must equal what update-profile inserted. Every picture
    // goes out as JPEG, whatever type was uploaded.
    backend.on("GET", QStringLiteral("/sample-uploads/profile/*"), [uploads](const RecordedRequest &request) {
        const auto found = uploads->constFind(request.path);
        if (found == uploads->constEnd())
            return FakeResponse::text("not found", 404);
        return FakeResponse::text(*found, 200, "image/jpeg");
    });
    backend.on("POST", QStringLiteral("/api/v1/customer/update-profile"),
               [accounts, uploads](const RecordedRequest &request) {
        Json *account = accounts->byToken(request);
        if (!account)
            return failure("auth-001", "Unauthenticated.");
        // Changes are made on a copy, so a refusal further down leaves the stored account exactly
        // as it was.
        Json changed = *account;
        // Parts with other names are ignored, and an empty password or image part means no change
        // to it.
        for (const MultipartPart &part : request.multipartParts()) {
            const std::string name = part.name().toStdString();
            const std::string value = part.body.toStdString();
            if (name == "f_name" || name == "l_name" || name == "email" || name == "phone")
                changed[name] = value;
            else if (name == "password" && !value.empty())
                Accounts::setPassword(changed, value);
            else if (name == "image" && !part.body.isEmpty()) {
                // Entries are not removed from the map, so its size plus one is a new number for
                // each upload, and a new picture gets a new address instead of replacing an old
                // one.
                const QString path = QStringLiteral("/sample-uploads/profile/%1-%2.jpg")
                                         .arg(str(changed["phone"]).c_str())
                                         .arg(uploads->size() + 1);
                uploads->insert(path, part.body);
                changed["image"] = std::string(FakeBackend::sampleOrigin) + path.toStdString();
            }
        }
        // A customer who has never saved a profile has no f_name or l_name stored, so the first
        // update must send both.
        if (str(changed["f_name"]).empty() || str(changed["l_name"]).empty())
            return failure("f_name", "The first and last name are required.", 422);
        // The form may send the phone along, but only with the value already stored.
        if (str(changed["phone"]) != str((*account)["phone"]))
            return failure("phone", "The phone number cannot be changed here.", 422);
        *account = changed;
        accounts->save();
        return FakeResponse::json(message("Profile updated."));
    });
    backend.on("GET", QStringLiteral("/api/v1/customer/account-delete/*"), [accounts](const RecordedRequest &request) {
        const Json *account = accounts->byToken(request);
        // The id is the last part of the path and has to equal the id of the token's own account,
        // so a customer can delete no account but their own. It is compared as text: "01" does not
        // match 1.
        const QString id = request.path.section(QLatin1Char('/'), -1);
        if (!account || !member(*account, "id").is_number_integer()
            || QString::number(member(*account, "id").get<long long>()) != id)
            return failure("auth-001", "This is not your account.");
        // account points into the list this call erases from, so it must not be used afterwards.
        accounts->removeAccount(id.toLongLong());
        return FakeResponse::json(message("Your account has been deleted."));
    });
    backend.on("POST", QStringLiteral("/api/v1/customer/language-change"),
               [](const RecordedRequest &) { return FakeResponse::json(message("Language saved.")); });

    backend.on("POST", QStringLiteral("/api/v1/auth/login"), [accounts, signIn](const RecordedRequest &request) {
        const Json body = request.json();
        Json *account = accounts->byIdentity(str(member(body, "email_or_phone")));
        // An unknown identity and a wrong password give the same answer, so the reply does not
        // tell which one failed.
        if (!account || !Accounts::passwordMatches(*account, str(member(body, "password"))))
            return failure("auth-001", "The phone number or the password is wrong.");
        // The customer may have typed an e-mail, while tokens are stored against phones, so the
        // phone is taken from the account.
        const std::string phone = str((*account)["phone"]);
        // The password was right, but an unverified phone gets no session yet. No code is sent
        // here: the program has to ask check-phone for one and then go through a verifying route.
        if (!(*account)["phone_verified"].is_boolean() || !(*account)["phone_verified"].get<bool>()) {
            return FakeResponse::json(Json{{"message", "Please verify your phone number."},
                                           {"temporary_token", accounts->issueTemporary(phone)},
                                           {"phone", phone},
                                           {"is_phone_verified", false}});
        }
        return FakeResponse::json(Json{{"message", "Signed in."}, {"token", signIn(request, phone)}});
    });

    backend.on("POST", QStringLiteral("/api/v1/auth/check-phone"), [accounts](const RecordedRequest &request) {
        std::string phone = request.queryValue(QStringLiteral("phone")).toStdString();
        if (phone.empty())
            phone = str(member(request.json(), "phone"));
        // The shortest number accepted has eight characters including the plus, such as
        // "+1234567".
        if (phone.size() < 8 || phone[0] != '+')
            return failure("phone", "Please enter the phone number in international form.", 422);
        // The code is filed under the phone exactly as given here, so the verifying request has to
        // repeat the same spelling.
        accounts->sendCode(phone, "verify");
        return FakeResponse::json(Json{{"message", "A code was sent to " + phone + "."}, {"token", "active"}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/check-email"), [accounts](const RecordedRequest &request) {
        const std::string email = str(member(request.json(), "email"));
        // An @ anywhere is enough to pass. Whether an account has this address is checked later,
        // by verify-email.
        if (email.find('@') == std::string::npos)
            return failure("email", "Please enter a valid e-mail address.", 422);
        accounts->sendCode(email, "verify");
        return FakeResponse::json(Json{{"message", "A code was sent to " + email + "."}, {"token", "active"}});
    });

    // A code sign-in: a known number gets a token, a new one a temporary token to register with.
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-otp"), [accounts, signIn](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string phone = str(member(body, "phone"));
        // The code is used up here, so a second request with it is refused until another is sent.
        if (!accounts->checkCode(phone, "verify", str(member(body, "token")), true))
            return failure("otp", "The code is wrong or has expired.");
        if (Json *account = accounts->byPhone(phone)) {
            (*account)["phone_verified"] = true;
            // The verified flag set above needs no save of its own, because signIn issues a token
            // and that writes the whole state.
            return FakeResponse::json(Json{{"message", "Signed in."}, {"token", signIn(request, phone)}});
        }
        return FakeResponse::json(
            Json{{"message", "Please complete your registration."}, {"temporary_token", accounts->issueTemporary(phone)}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-phone"), [accounts, signIn](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string phone = str(member(body, "phone"));
        Json *account = accounts->byPhone(phone);
        // The account is checked first, so an unknown number fails without using up its code, and
        // verify-otp can still take that code to start a registration.
        if (!account || !accounts->checkCode(phone, "verify", str(member(body, "token")), true))
            return failure("otp", "The code is wrong or has expired.");
        (*account)["phone_verified"] = true;
        return FakeResponse::json(Json{{"message", "Phone number verified."}, {"token", signIn(request, phone)}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-email"), [accounts, signIn](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string email = str(member(body, "email"));
        Json *account = accounts->byIdentity(email);
        if (!account || !accounts->checkCode(email, "verify", str(member(body, "token")), true))
            return failure("otp", "The code is wrong or has expired.");
        // The token is tied to the account's phone even though the customer verified an e-mail,
        // because byToken finds accounts by phone.
        return FakeResponse::json(
            Json{{"message", "E-mail verified."}, {"token", signIn(request, str((*account)["phone"]))}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-profile-info"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        Json *account = accounts->byToken(request);
        if (!account)
            return failure("auth", "Please sign in first.");
        const std::string identity = str(member(body, "email_or_phone"));
        // The code is the one sent to the new phone or e-mail through check-phone or check-email,
        // so a customer can only set an identity that had a code sent.
        if (!accounts->checkCode(identity, "verify", str(member(body, "token")), true))
            return failure("otp", "The code is wrong or has expired.");
        (*account)[str(member(body, "type")) == "email" ? "email" : "phone"] = identity;
        // checkCode saved before the field was changed, so the change needs a save of its own.
        accounts->save();
        return FakeResponse::json(message("Your profile was updated."));
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), [accounts, signIn](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string phone = str(member(body, "phone"));
        // Tested before the temporary token is taken, so this refusal does not spend it.
        if (accounts->byPhone(phone))
            return failure("phone", "An account with this phone number exists already.");
        if (!accounts->takeTemporary(str(member(body, "temp_token")), phone))
            return failure("temp_token", "Please verify the phone number again.");
        Json &account = accounts->addAccount(phone, str(member(body, "name")));
        account["address"] = str(member(body, "address"));
        // Nobody is told this random password. The customer signs in by code until a reset sets a
        // known one.
        Accounts::setPassword(account, randomHex(16));
        accounts->save();
        return FakeResponse::json(Json{{"message", "Welcome!"}, {"token", signIn(request, phone)}});
    });

    backend.on("POST", QStringLiteral("/api/v1/auth/forgot-password"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string identity = str(member(body, "email_or_phone"));
        if (!accounts->byIdentity(identity))
            return failure("identity", "No account has this phone number or e-mail address.");
        accounts->sendCode(identity, "reset");
        // The type only chooses the wording of the answer; the code is filed and printed the same
        // way for both.
        const bool mail = str(member(body, "type")) == "email";
        return FakeResponse::json(
            Json{{"message", "A reset code was sent."}, {"type", mail ? "sent_to_mail" : "sent_to_phone"}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-token"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        // The code is checked without being consumed, because reset-password has to present the
        // same one again.
        if (!accounts->checkCode(str(member(body, "email_or_phone")), "reset", str(member(body, "reset_token")), false))
            return failure("otp", "The code is wrong or has expired.");
        return FakeResponse::json(message("The code is right. Please choose a new password."));
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/reset-password"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string identity = str(member(body, "identity"));
        const std::string password = str(member(body, "password"));
        Json *account = accounts->byIdentity(identity);
        // The password rules come before checkCode, so a password that is too short or mistyped
        // does not cost the customer the code.
        if (password.size() < 8)
            return failure("password", "The password needs at least 8 characters.", 422);
        if (password != str(member(body, "confirm_password")))
            return failure("password", "The passwords do not match.", 422);
        // The identity must be spelled as it was for forgot-password, since the code is filed
        // under that text. This check consumes the code, so each reset needs one of its own.
        if (!account || !accounts->checkCode(identity, "reset", str(member(body, "otp")), true))
            return failure("otp", "The code is wrong or has expired.");
        Accounts::setPassword(*account, password);
        accounts->save();
        return FakeResponse::json(message("Your password was changed."));
    });

    // These routes answer with a fixed refusal in the usual error form, so the program has a
    // message to show instead of an unknown path.
    for (const char *path : {"/api/v1/auth/firebase-auth-verify", "/api/v1/auth/firebase-auth-token-store",
                             "/api/v1/auth/social-customer-login", "/api/v1/auth/registration-with-social-media",
                             "/api/v1/auth/existing-account-check"}) {
        backend.on("POST", QString::fromLatin1(path), [](const RecordedRequest &) {
            return failure("unavailable", "This sign-in is not available in the sample shop.");
        });
    }
}
