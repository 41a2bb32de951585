// The sample shop's accounts: sign-in by password or by code, registration, code
// checks and password reset, with the accounts and the tokens issued kept in a state
// file (--state) so they outlive a run. Every code is 123456; each one "sent" is
// printed with its number on stderr.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>
#include <memory>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char *kCode = "123456";
constexpr const char *kSamplePassword = "qorvel-sample";

std::string str(const Json &value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
}

FakeResponse failure(const std::string &code, const std::string &message, int status = 403)
{
    // 403, never 401: a 401 would end the program's guest session.
    return FakeResponse::json(Json{{"errors", Json::array({Json{{"code", code}, {"message", message}}})}}, status);
}

std::string randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return raw.toHex().toStdString();
}

class Accounts
{
public:
    explicit Accounts(QString stateFile) : m_file(std::move(stateFile))
    {
        load();
        seed("+9647801234567", "Sample Customer", true);
        seed("+9647801234568", "Second Customer", false);
        save();
    }

    Json *byPhone(const std::string &phone)
    {
        for (Json &account : m_state["accounts"])
            if (str(account["phone"]) == phone)
                return &account;
        return nullptr;
    }
    Json *byIdentity(const std::string &identity)
    {
        if (Json *account = byPhone(identity))
            return account;
        for (Json &account : m_state["accounts"])
            if (!identity.empty() && str(account["email"]) == identity)
                return &account;
        return nullptr;
    }
    Json *byToken(const RecordedRequest &request)
    {
        const QByteArray header = request.header("Authorization");
        if (!header.startsWith("Bearer "))
            return nullptr;
        const std::string token = header.mid(7).toStdString();
        const Json &tokens = m_state["tokens"];
        if (!tokens.contains(token))
            return nullptr;
        return byPhone(str(tokens.at(token)));
    }

    static std::string hash(const std::string &salt, const std::string &password)
    {
        return QCryptographicHash::hash(QByteArray::fromStdString(salt + password), QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }
    static void setPassword(Json &account, const std::string &password)
    {
        const std::string salt = randomHex(8);
        account["salt"] = salt;
        account["password_hash"] = hash(salt, password);
    }
    static bool passwordMatches(const Json &account, const std::string &password)
    {
        return account.contains("salt") && str(account["password_hash"]) == hash(str(account["salt"]), password);
    }

    std::string issueToken(const std::string &phone)
    {
        const std::string token = randomHex(20);
        m_state["tokens"][token] = phone;
        save();
        return token;
    }
    std::string issueTemporary(const std::string &phone)
    {
        const std::string token = randomHex(16);
        m_state["temporary"][token] = phone;
        save();
        return token;
    }
    bool takeTemporary(const std::string &token, const std::string &phone)
    {
        Json &temporary = m_state["temporary"];
        if (!temporary.contains(token) || str(temporary[token]) != phone)
            return false;
        temporary.erase(token);
        return true;
    }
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
        m_state["codes"][purpose + ":" + identity] = kCode;
        save();
        QTextStream(stderr) << "sample shop: code for " << QString::fromStdString(identity) << ": " << kCode
                            << Qt::endl;
    }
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

    Json &addAccount(const std::string &phone, const std::string &name)
    {
        Json account{{"id", nextNumber("next_customer_id", 1)}, {"name", name}, {"phone", phone},
                     {"email", nullptr}, {"phone_verified", true}};
        m_state["accounts"].push_back(account);
        save();
        return m_state["accounts"].back();
    }

    long long nextGuestId() { return nextNumber("next_guest_id", 1001); }

    void save()
    {
        if (m_file.isEmpty())
            return;
        QSaveFile file(m_file);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QByteArray::fromStdString(m_state.dump(2)));
        file.commit();
    }

private:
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
            Json parsed = Json::parse(file.readAll().toStdString(), nullptr, false);
            if (parsed.is_object())
                m_state = parsed;
        }
        for (const char *key : {"tokens", "temporary", "codes"})
            if (!m_state[key].is_object())
                m_state[key] = Json::object();
        if (!m_state["accounts"].is_array())
            m_state["accounts"] = Json::array();
    }

    void seed(const std::string &phone, const std::string &name, bool verified)
    {
        if (byPhone(phone))
            return;
        Json &account = addAccount(phone, name);
        account["phone_verified"] = verified;
        setPassword(account, kSamplePassword);
    }

    QString m_file;
    Json m_state = Json::object();
};

Json message(const std::string &text) { return Json{{"message", text}}; }

} // namespace

void registerAuth(FakeBackend &backend, SampleShop &shop)
{
    auto accounts = std::make_shared<Accounts>(shop.options().stateFile);
    shop.setCustomerLookup([accounts](const RecordedRequest &request) -> std::optional<qint64> {
        const Json *account = accounts->byToken(request);
        if (!account || !account->contains("id") || !(*account)["id"].is_number_integer())
            return std::nullopt;
        return (*account)["id"].get<qint64>();
    });

    backend.on("GET", QStringLiteral("/api/v1/get-guest-id"), [accounts](const RecordedRequest &) {
        return FakeResponse::json(Json{{"guest_id", accounts->nextGuestId()}});
    });
    backend.on("GET", QStringLiteral("/api/v1/auth/logout"), [accounts](const RecordedRequest &request) {
        accounts->revoke(request);
        return FakeResponse::json(message("Signed out."));
    });
    backend.on("POST", QStringLiteral("/api/v1/customer/language-change"),
               [](const RecordedRequest &) { return FakeResponse::json(message("Language saved.")); });

    backend.on("POST", QStringLiteral("/api/v1/auth/login"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        Json *account = accounts->byIdentity(str(body["email_or_phone"]));
        if (!account || !Accounts::passwordMatches(*account, str(body["password"])))
            return failure("auth-001", "The phone number or the password is wrong.");
        const std::string phone = str((*account)["phone"]);
        if (!(*account)["phone_verified"].is_boolean() || !(*account)["phone_verified"].get<bool>()) {
            return FakeResponse::json(Json{{"message", "Please verify your phone number."},
                                           {"temporary_token", accounts->issueTemporary(phone)},
                                           {"phone", phone},
                                           {"is_phone_verified", false}});
        }
        return FakeResponse::json(Json{{"message", "Signed in."}, {"token", accounts->issueToken(phone)}});
    });

    backend.on("POST", QStringLiteral("/api/v1/auth/check-phone"), [accounts](const RecordedRequest &request) {
        std::string phone = request.queryValue(QStringLiteral("phone")).toStdString();
        if (phone.empty())
            phone = str(request.json()["phone"]);
        if (phone.size() < 8 || phone[0] != '+')
            return failure("phone", "Please enter the phone number in international form.", 422);
        accounts->sendCode(phone, "verify");
        return FakeResponse::json(Json{{"message", "A code was sent to " + phone + "."}, {"token", "active"}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/check-email"), [accounts](const RecordedRequest &request) {
        const std::string email = str(request.json()["email"]);
        if (email.find('@') == std::string::npos)
            return failure("email", "Please enter a valid e-mail address.", 422);
        accounts->sendCode(email, "verify");
        return FakeResponse::json(Json{{"message", "A code was sent to " + email + "."}, {"token", "active"}});
    });

    // A code sign-in: a known number gets a token, a new one a temporary token to register with.
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-otp"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string phone = str(body["phone"]);
        if (!accounts->checkCode(phone, "verify", str(body["token"]), true))
            return failure("otp", "The code is wrong or has expired.");
        if (Json *account = accounts->byPhone(phone)) {
            (*account)["phone_verified"] = true;
            return FakeResponse::json(Json{{"message", "Signed in."}, {"token", accounts->issueToken(phone)}});
        }
        return FakeResponse::json(
            Json{{"message", "Please complete your registration."}, {"temporary_token", accounts->issueTemporary(phone)}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-phone"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string phone = str(body["phone"]);
        Json *account = accounts->byPhone(phone);
        if (!account || !accounts->checkCode(phone, "verify", str(body["token"]), true))
            return failure("otp", "The code is wrong or has expired.");
        (*account)["phone_verified"] = true;
        return FakeResponse::json(Json{{"message", "Phone number verified."}, {"token", accounts->issueToken(phone)}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-email"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string email = str(body["email"]);
        Json *account = accounts->byIdentity(email);
        if (!account || !accounts->checkCode(email, "verify", str(body["token"]), true))
            return failure("otp", "The code is wrong or has expired.");
        return FakeResponse::json(
            Json{{"message", "E-mail verified."}, {"token", accounts->issueToken(str((*account)["phone"]))}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-profile-info"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        Json *account = accounts->byToken(request);
        if (!account)
            return failure("auth", "Please sign in first.");
        const std::string identity = str(body["email_or_phone"]);
        if (!accounts->checkCode(identity, "verify", str(body["token"]), true))
            return failure("otp", "The code is wrong or has expired.");
        (*account)[str(body["type"]) == "email" ? "email" : "phone"] = identity;
        accounts->save();
        return FakeResponse::json(message("Your profile was updated."));
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string phone = str(body["phone"]);
        if (accounts->byPhone(phone))
            return failure("phone", "An account with this phone number exists already.");
        if (!accounts->takeTemporary(str(body["temp_token"]), phone))
            return failure("temp_token", "Please verify the phone number again.");
        Json &account = accounts->addAccount(phone, str(body["name"]));
        account["address"] = str(body["address"]);
        Accounts::setPassword(account, randomHex(16));
        accounts->save();
        return FakeResponse::json(Json{{"message", "Welcome!"}, {"token", accounts->issueToken(phone)}});
    });

    backend.on("POST", QStringLiteral("/api/v1/auth/forgot-password"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string identity = str(body["email_or_phone"]);
        if (!accounts->byIdentity(identity))
            return failure("identity", "No account has this phone number or e-mail address.");
        accounts->sendCode(identity, "reset");
        const bool mail = str(body["type"]) == "email";
        return FakeResponse::json(
            Json{{"message", "A reset code was sent."}, {"type", mail ? "sent_to_mail" : "sent_to_phone"}});
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/verify-token"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        if (!accounts->checkCode(str(body["email_or_phone"]), "reset", str(body["reset_token"]), false))
            return failure("otp", "The code is wrong or has expired.");
        return FakeResponse::json(message("The code is right. Please choose a new password."));
    });
    backend.on("POST", QStringLiteral("/api/v1/auth/reset-password"), [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string identity = str(body["identity"]);
        const std::string password = str(body["password"]);
        Json *account = accounts->byIdentity(identity);
        if (password.size() < 8)
            return failure("password", "The password needs at least 8 characters.", 422);
        if (password != str(body["confirm_password"]))
            return failure("password", "The passwords do not match.", 422);
        if (!account || !accounts->checkCode(identity, "reset", str(body["otp"]), true))
            return failure("otp", "The code is wrong or has expired.");
        Accounts::setPassword(*account, password);
        accounts->save();
        return FakeResponse::json(message("Your password was changed."));
    });

    for (const char *path : {"/api/v1/auth/firebase-auth-verify", "/api/v1/auth/firebase-auth-token-store",
                             "/api/v1/auth/social-customer-login", "/api/v1/auth/registration-with-social-media",
                             "/api/v1/auth/existing-account-check"}) {
        backend.on("POST", QString::fromLatin1(path), [](const RecordedRequest &) {
            return failure("unavailable", "This sign-in is not available in the sample shop.");
        });
    }
}
