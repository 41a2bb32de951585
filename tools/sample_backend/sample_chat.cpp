// The sample shop's chats, kept per signed-in customer in memory for the run. The sample
// customer starts with three delivery men (one with two new messages, one whose account
// is gone) and seven sellers: the shop's own administration ("admin_id" 0), Nadir
// Electronics with three new messages, Home & Hearth on vacation, Karbala Perfumes closed
// for now, a shop that no longer exists ("admin_id" 5), a conversation whose partner is
// gone, and Layla Fashion House whose last message is a picture alone. Messages are
// written in Arabic or English as their writers typed them, over several days before the
// server started. A search finds partners by name (in either language) and by what was
// written; a seen call clears a conversation's count; messages sent are kept, their
// pictures and files served back under /storage/app/uploads/chat/, and the partner
// answers each one a moment later. Nadir Electronics has a long history: 3,000 messages
// over 90 days in both languages, of every length, some with pictures or files.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDate>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::languageOf;
using SampleRequests::saysIn;
using SampleRequests::timeStamp;

// Routes and typeOf cut the path by this prefix's length, so the closing slash belongs to it.
const QString kChat = QStringLiteral("/api/v1/customer/chat/");
// Attachment paths are this address plus an upload's key, and the GET handler at the end takes the
// key back by cutting the same prefix.
const QString kUploads = QStringLiteral("/storage/app/uploads/chat/");

// Who wrote a message. Answers don't carry the value itself: setWriterFlags spreads it over four
// booleans.
enum class Writer { customer, seller, admin, deliveryMan };

// A message as it is stored, independent of language. messageJson and chatEntry turn it into an
// answer when one is asked for.
struct ChatMessage
{
    // Drawn from Chats::nextMessage, one counter for all conversations, so an id is unique across
    // customers too.
    qint64 id = 0;
    Writer writer = Writer::customer;
    // Empty when the message is attachments alone; answers then write null rather than an empty
    // string.
    std::optional<std::string> text;
    // newestFirst compares these stamps as plain text, so they must share one fixed-width format
    // in one time zone, or conversations sort wrongly.
    std::string createdAt;
    // Written into answers as it is. It starts as an empty array, so a message without attachments
    // answers with [] and not null.
    Json attachments = Json::array();
};

// A delivery man as the shop knows him, his name in both languages.
struct Courier
{
    // What Conversation::courierId refers to.
    qint64 id = 0;
    const char *firstEn;
    const char *lastEn;
    const char *firstAr;
    const char *lastAr;
    const char *phone;
    const char *picture; // under profile/
};

// The list is built on the first call and never changes, so the pointers courier() hands out stay
// good for the whole run. Courier 9 of the sample conversations is left out on purpose of the
// story: his account is gone.
const std::vector<Courier> &couriers()
{
    static const std::vector<Courier> list{
        {3, "Karim", "Saadi", "كريم", "الساعدي", "7701112233", "omar-faisal.png"},
        {5, "Yousif", "Kamal", "يوسف", "كمال", "7809876543", "ali-hassan.png"},
    };
    return list;
}

// Null for an unknown id; deliveryManOf turns that into a null record in the answer.
const Courier *courier(qint64 id)
{
    for (const Courier &c : couriers())
        if (c.id == id)
            return &c;
    return nullptr;
}

// One conversation: its partner and its messages, oldest first.
struct Conversation
{
    // Drawn from Chats::nextConversation. Requests name a conversation by its partner's id, not by
    // this one.
    qint64 id = 0;
    // Decides which of the two lists the conversation belongs to, and is half of its lookup key:
    // courier 5 and the shop with "admin_id" 5 share a number and are told apart by this flag
    // alone.
    bool deliveryMan = false;
    // At most one of the three partner ids is set. Code must test whether an id is present, not
    // whether it is non-zero.
    std::optional<qint64> sellerId;
    // 0 is a real value here, the shop's own administration; empty means the partner is not an
    // administration.
    std::optional<qint64> adminId;
    std::optional<qint64> courierId;
    // The partner's record is gone (the account was deleted): no shop, no delivery man.
    bool partnerGone = false;
    // The shop's record as the conversation carries it, past vacation and closing
    // included; null: from the catalogue as it is today.
    Json shopOverride;
    // The delivery man's id as text, as some answers write it.
    bool idAsText = false;
    // Messages the customer has not seen yet. The sample data sets it, a seen call puts it back to
    // 0, and "seen_by_customer" is worked out from it.
    int unseen = 0;
    // New messages go at the end, so back() is the latest one. chatEntry relies on there being at
    // least one.
    std::vector<ChatMessage> messages;

    // The partner's id as a send or seen call names it.
    std::optional<qint64> partnerId() const
    {
        if (deliveryMan)
            return courierId;
        // The test is for presence, so "admin_id" 0 comes back as 0 and a send call with id 0
        // finds the administration. With none of the ids set the result is empty and equals no
        // number.
        return sellerId ? sellerId : adminId;
    }
};

// All the state of the chats. The route handlers share one instance, so a message stored by a send
// call shows up in the next list, search or get-messages answer.
struct Chats
{
    // Handlers read it with operator[], which gives a customer seen for the first time an empty
    // list instead of an error.
    std::map<std::string, std::vector<Conversation>> byCustomer; // by the customer's phone
    // Holds the history's files from the start and gains an entry for each file sent. Nothing is
    // removed, which keeps the keys made from its size unique.
    std::map<std::string, std::pair<QByteArray, QByteArray>> uploads; // key: bytes, type
    // Both counters only go up, so ids are not reused during a run.
    qint64 nextConversation = 1;
    qint64 nextMessage = 1;
};

// The date `days` from the local today, negative for the past: on 31 March, -30 gives 1 March. It
// is worked out anew on each call.
std::string dayFromToday(int days) { return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString(); }

// Null when the catalogue has no such seller. A send call uses this to decide whether a new
// conversation may start.
const Json *catalogueSeller(qint64 sellerId)
{
    // Kept as a static copy because the returned pointer leads into it; a pointer into a temporary
    // would dangle once the function returns.
    static const Json sellers = SampleCatalogue::source().value("sellers", Json::array());
    for (const Json &entry : sellers)
        if (entry.value("id", qint64(-1)) == sellerId)
            return &entry;
    return nullptr;
}

// The seller's shop in `language`, its vacation set around today as the seller lists
// have it.
Json shopOf(const Conversation &conversation, const QString &language)
{
    // Conversations with the administration or a delivery man have no shop, and answer with JSON
    // null.
    if (!conversation.sellerId)
        return nullptr;
    const Json *entry = catalogueSeller(*conversation.sellerId);
    if (!entry)
        return nullptr;
    // Works on a copy in the asked language, so the dates set below don't reach the shared
    // catalogue.
    Json shop = SampleCatalogue::inLanguage(member(member(*entry, "seller"), "shop"), language);
    // Two day offsets from today: [-2, 5] means a vacation that began two days ago and ends in
    // five. Anything but a pair of whole numbers leaves the shop's own dates as they are.
    const Json days = member(*entry, "meta").value("vacation_days", Json());
    if (days.is_array() && days.size() == 2 && days[0].is_number_integer() && days[1].is_number_integer()) {
        shop["vacation_start_date"] = dayFromToday(days[0].get<int>());
        shop["vacation_end_date"] = dayFromToday(days[1].get<int>());
    }
    // Comes last so that the conversation's own values win over the catalogue's and over the dates
    // just set.
    if (conversation.shopOverride.is_object())
        for (const auto &[key, value] : conversation.shopOverride.items())
            shop[key] = value;
    return shop;
}

// Null for delivery men, for a partner who is gone and for a conversation without a shop, such as
// the administration's. shopOf doesn't look at partnerGone, so the check has to be here.
Json sellerInfoOf(const Conversation &conversation, const QString &language)
{
    if (conversation.deliveryMan || conversation.partnerGone)
        return nullptr;
    const Json shop = shopOf(conversation, language);
    if (shop.is_null())
        return nullptr;
    // The shop goes out as an array of one. Reading sellerId without a test is fine at this point,
    // because shopOf gives null when it is empty.
    return Json{{"id", *conversation.sellerId}, {"shops", Json::array({shop})}};
}

// Null unless the conversation is with a delivery man who still exists and is in couriers().
Json deliveryManOf(const Conversation &conversation, const QString &language)
{
    if (!conversation.deliveryMan || conversation.partnerGone || !conversation.courierId)
        return nullptr;
    const Courier *c = courier(*conversation.courierId);
    if (!c)
        return nullptr;
    // Any language other than "ar" gets the English names.
    const bool arabic = language == QLatin1String("ar");
    Json man{{"id", c->id},
             {"f_name", arabic ? c->firstAr : c->firstEn},
             {"l_name", arabic ? c->lastAr : c->lastEn},
             {"image", c->picture},
             {"phone", c->phone},
             {"country_code", "+964"}};
    // The picture is given twice: as a bare file name in "image", and here with its full address.
    man["image_full_url"] = Json{{"key", c->picture},
                                 {"path", std::string(FakeBackend::sampleOrigin) + "/storage/app/public/profile/" + c->picture},
                                 {"status", 200}};
    return man;
}

// Exactly one flag comes out true: a message from the administration has "sent_by_admin" true and
// the other three false.
void setWriterFlags(Json &json, Writer writer)
{
    json["sent_by_customer"] = writer == Writer::customer;
    json["sent_by_seller"] = writer == Writer::seller;
    json["sent_by_admin"] = writer == Writer::admin;
    json["sent_by_delivery_man"] = writer == Writer::deliveryMan;
}

// Keeps 0 and "none" apart: "admin_id" 0 is written as 0, an empty id as null.
Json idJson(const std::optional<qint64> &id) { return id ? Json(*id) : Json(nullptr); }

// The conversation as the list and the search give it: its last message.
Json chatEntry(const Conversation &conversation, qint64 customerNumber, const QString &language)
{
    // back() on an empty list is undefined behaviour, so callers must pass a conversation with
    // messages. Both callers take theirs from newestFirst, which leaves empty ones out.
    const ChatMessage &last = conversation.messages.back();
    Json entry{{"id", conversation.id}, {"user_id", customerNumber}, {"seller_id", idJson(conversation.sellerId)},
               {"admin_id", idJson(conversation.adminId)}};
    // Among the sample conversations Karim's id goes out as "3" in quotes and Yousif's as the
    // number 5, so a client meets both forms.
    if (conversation.courierId && conversation.idAsText)
        entry["delivery_man_id"] = std::to_string(*conversation.courierId);
    else
        entry["delivery_man_id"] = idJson(conversation.courierId);
    // Null when the last message is a picture alone, as in Layla Fashion House's conversation.
    entry["message"] = last.text ? Json(*last.text) : Json(nullptr);
    setWriterFlags(entry, last.writer);
    // Derived from the count, so the two can't disagree: Karim's two new messages give false here
    // and 2 below.
    entry["seen_by_customer"] = conversation.unseen == 0;
    entry["created_at"] = last.createdAt;
    entry["updated_at"] = last.createdAt;
    entry["seller_info"] = sellerInfoOf(conversation, language);
    entry["delivery_man"] = deliveryManOf(conversation, language);
    entry["unseen_message_count"] = conversation.unseen;
    return entry;
}

// The partner's record is repeated in every message, built afresh in the request's language; the
// message text stays as it was written.
Json messageJson(const Conversation &conversation, const ChatMessage &message, const QString &language)
{
    Json json{{"id", message.id}, {"message", message.text ? Json(*message.text) : Json(nullptr)}};
    setWriterFlags(json, message.writer);
    // Follows the kind of conversation, not any record of reading: true with delivery men, false
    // with shops.
    json["seen_by_delivery_man"] = conversation.deliveryMan;
    json["created_at"] = message.createdAt;
    json["updated_at"] = message.createdAt;
    json["delivery_man"] = deliveryManOf(conversation, language);
    json["seller_info"] = sellerInfoOf(conversation, language);
    json["attachment"] = message.attachments;
    return json;
}

// Whether the conversation's partner (by name, in either language) or anything written
// in it holds `text`, ignoring case.
bool matches(const Conversation &conversation, const QString &text)
{
    // Finds `text` anywhere inside the value, so "saad" finds "Karim Saadi".
    const auto holds = [&text](const std::string &value) {
        return QString::fromStdString(value).contains(text, Qt::CaseInsensitive);
    };
    // Both languages are tried whatever the request asks for, so an Arabic name is found from the
    // English app and the other way round.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        const Json shop = shopOf(conversation, language);
        // partnerGone is tested here because shopOf ignores it; without the test, a closed account
        // could still be found by its shop's name.
        if (!conversation.partnerGone && shop.is_object() && member(shop, "name").is_string() && holds(member(shop, "name").get<std::string>()))
            return true;
        // First and last name are joined with a space so that a search for the full name matches
        // as well as one for either part.
        const Json man = deliveryManOf(conversation, language);
        if (man.is_object() && holds(member(man, "f_name").get<std::string>() + " " + member(man, "l_name").get<std::string>()))
            return true;
    }
    // The administration has no shop record to take a name from, so its two names stand here. An
    // empty adminId doesn't equal 0, and neither does the closed shop's 5, so those conversations
    // are not matched by it.
    if (conversation.adminId == 0 && (holds("Qorvel") || holds("قورفل")))
        return true;
    // Names come first because they are few; the long history means going through up to 3,000
    // texts.
    for (const ChatMessage &message : conversation.messages)
        if (message.text && holds(*message.text))
            return true;
    return false;
}

// A message as the sample data writes it, before it has an id or a real time. conversationOf
// supplies both.
struct Line
{
    // Counted back from the moment conversationOf runs, so the samples look equally recent
    // whenever the server starts.
    int minutesAgo;
    Writer writer;
    std::optional<std::string> text;
    Json attachments = Json::array();
};

// Lines must come oldest first: ids are given in that order and the last line becomes the
// conversation's latest message. Partner ids, flags and the unseen count are left for the caller
// to set.
Conversation conversationOf(Chats &chats, std::vector<Line> lines)
{
    Conversation conversation;
    // The order of the calls fixes the ids: Karim's conversation gets 1 with messages 1 to 5,
    // Yousif's gets 2 with messages 6 to 8.
    conversation.id = chats.nextConversation++;
    for (const Line &line : lines)
        conversation.messages.push_back(
            ChatMessage{chats.nextMessage++, line.writer, line.text, timeStamp(line.minutesAgo), line.attachments});
    return conversation;
}

// `path` is the full address and `size` a text ready to show. A send call builds objects with the
// same four keys, so both kinds of picture look alike to a client.
Json pictureAttachment(const std::string &key, const std::string &path, const std::string &size)
{
    return Json{{"type", "image"}, {"key", key}, {"path", path}, {"size", size}};
}

QString sizeText(qint64 bytes)
{
    if (bytes > 1048576)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// Texts of the long history, as people write them: short replies, questions, long
// explanations over several paragraphs.
const std::vector<std::string> &shortTexts(bool inArabic)
{
    // The two lists run in parallel, 13 texts each. nadirHistory takes the size from the list
    // itself, so texts can be added without touching it.
    static const std::vector<std::string> english{"Hi!", "Thanks", "OK", "Sure 👍", "Great, thank you!", "Yes", "No problem",
                                                  "Got it.", "👋", "See you", "Perfect", "Any news?", "Done ✅"};
    static const std::vector<std::string> arabic{"مرحبا", "شكرًا", "تمام", "أكيد 👍", "ممتاز، شكرًا لك!", "نعم", "لا مشكلة",
                                                 "وصلت.", "👋", "إلى اللقاء", "رائع", "هل من جديد؟", "تم ✅"};
    return inArabic ? arabic : english;
}

const std::vector<std::string> &sentences(bool inArabic)
{
    // Fifteen sentences that make sense alone, since nadirHistory joins them at random, and one
    // may turn up twice in a message.
    static const std::vector<std::string> english{
        "Do you have the Barq X1 headphones in black?",
        "The new stock arrives next week, we will tell you as soon as it is here.",
        "Can I pay on delivery for this order?",
        "Delivery to Baghdad usually takes two days.",
        "The charger that came with the laptop does not fit the socket at home.",
        "We can send you an adapter with your next order at no cost.",
        "Is the warranty valid outside Iraq?",
        "Please keep the box and the invoice for the warranty.",
        "I would like to return the speaker, it makes a noise at high volume.",
        "Sorry about that! Send us a short video and we will replace it.",
        "Which of the two laptops would you recommend for university?",
        "The Falak Air 14 is lighter and its battery lasts a whole day.",
        "My order shows as shipped but the tracking number does not work.",
        "The courier company updates the number in the evening, please try again tonight.",
        "Thank you for the quick answer, that helps a lot."};
    static const std::vector<std::string> arabic{
        "هل تتوفر سماعات برق X1 باللون الأسود؟",
        "ستصل الكمية الجديدة الأسبوع القادم وسنخبرك فور وصولها.",
        "هل يمكنني الدفع عند الاستلام لهذا الطلب؟",
        "التوصيل إلى بغداد يستغرق عادة يومين.",
        "الشاحن الذي جاء مع الحاسوب لا يناسب المقبس في البيت.",
        "يمكننا إرسال محوّل مع طلبك القادم مجانًا.",
        "هل الضمان ساري خارج العراق؟",
        "يرجى الاحتفاظ بالعلبة والفاتورة من أجل الضمان.",
        "أود إرجاع السماعة، فهي تصدر صوتًا عند رفع الصوت.",
        "نعتذر عن ذلك! أرسل لنا مقطعًا قصيرًا وسنستبدلها لك.",
        "أي الحاسوبين تنصحني به للجامعة؟",
        "فلك إير 14 أخف وزنًا وبطاريته تدوم يومًا كاملًا.",
        "يظهر طلبي كمشحون لكن رقم التتبع لا يعمل.",
        "تحدّث شركة الشحن الرقم مساءً، يرجى المحاولة الليلة.",
        "شكرًا على الرد السريع، هذا يساعدني كثيرًا."};
    return inArabic ? arabic : english;
}

// Our own pictures, as the catalogue draws them.
const std::vector<std::string> &historyPictures()
{
    // nadirHistory puts these names into addresses without checking them, so each has to be the
    // name of a picture the server can answer with.
    static const std::vector<std::string> list{
        "barq-x1-wireless-headphones-e302d5.png", "barq-studio-over-ear-headphones-d64a0e.png",
        "barq-lite-headphones-306277.png",        "barq-neckband-headphones-b8c767.png",
        "barq-kids-headphones-7083d6.png",        "falak-air-13-laptop-ca16c3.png",
        "falak-book-15-laptop-929d12.png",        "arc-reading-lamp-0a3822.png",
        "brass-bedside-lamp-792b84.png",          "city-backpack-010af8.png",
        "ceramic-coffee-mug-9abf44.png",          "atlas-insulated-bottle-750-ml-c5802e.png"};
    return list;
}

// The files of the long history, served under the uploads' address.
struct HistoryFile
{
    // Both the name shown to the customer and the key in Chats::uploads, so the path in a message
    // and the stored file can't drift apart.
    const char *key;
    const char *type;
    QByteArray bytes;
};

const std::vector<HistoryFile> &historyFiles()
{
    // The two archives give their length of 22 because they contain zero bytes: built from the
    // text alone, QByteArray would stop at the first zero. QByteArrayLiteral takes the whole
    // literal, inner zeros included.
    static const std::vector<HistoryFile> list{
        {"nadir-price-list.pdf", "application/pdf",
         QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>"
                           "endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n")},
        {"warranty-terms.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
         QByteArray("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22)},
        {"product-photos.zip", "application/zip", QByteArray("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22)},
        {"run.sh", "application/x-shellscript", QByteArrayLiteral("#!/bin/sh\necho \"hello from the shop\"\n")},
        {"setup.exe", "application/x-msdownload", QByteArrayLiteral("MZ\x90\0sample installer")},
    };
    return list;
}

// 2,995 messages between the customer and Nadir Electronics, oldest first, from 90 days
// ago to five days ago: runs from both sides, in Arabic or English, of every length;
// one in twenty with 1 to 7 pictures, three in a hundred with files.
std::vector<Line> nadirHistory()
{
    // With the five lines sampleConversations adds by hand this makes 3,000, which is also the
    // default page size of get-messages.
    constexpr int count = 2995;
    constexpr int first = 90 * 24 * 60;
    // 7,260 minutes ago. The first line added by hand is at 5 days and 20 minutes, or 7,220, so
    // the generated part ends 40 minutes before it and the conversation stays in order.
    constexpr int last = 5 * 24 * 60 + 60;
    // The seed is fixed, so every run gives the same texts, pictures and pauses. An extra draw
    // anywhere in the loop changes everything generated after it.
    std::mt19937 random(20240601);
    // A number from 0 to n - 1; n must be above 0. The plain remainder is used because the
    // standard fixes the engine's output but not that of its distributions, which may differ
    // between libraries.
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    std::vector<int> gaps;
    std::vector<Line> lines;
    // Messages left in the current run. Starting at 0 makes the first message open a run, and
    // since the writer is swapped there, the history begins with the seller.
    int runLeft = 0;
    Writer writer = Writer::customer;
    bool arabic = false;
    for (int i = 0; i < count; ++i) {
        const bool newRun = runLeft == 0;
        if (newRun) {
            // One to six messages in a row from one side. Language is drawn per run too, so it
            // doesn't change in the middle of one.
            runLeft = 1 + below(6);
            writer = writer == Writer::customer ? Writer::seller : Writer::customer;
            arabic = below(2) == 0;
        }
        --runLeft;
        // One new run in three follows a long pause of 60 to 659; other messages come 1 to 6 after
        // the one before. These are relative lengths, turned into minutes further down.
        gaps.push_back(newRun && below(3) == 0 ? 60 + below(600) : 1 + below(6));
        // The time stays 0 until all the gaps are known.
        Line line{0, writer, std::nullopt};
        // `kind` picks the attachments (0 to 4 pictures, 5 to 7 files, the rest none) and `size`
        // the length of the text: four in ten short, four in ten of one or two sentences, two in
        // ten long.
        const int kind = below(100);
        const int size = below(10);
        std::string text;
        if (size < 4) {
            text = shortTexts(arabic)[size_t(below(int(shortTexts(arabic).size())))];
        } else if (size < 8) {
            // The starting value is drawn once, so this adds one or two sentences.
            for (int n = 1 + below(2); n > 0; --n)
                text += (text.empty() ? "" : " ") + sentences(arabic)[size_t(below(int(sentences(arabic).size())))];
        } else {
            // Four to eight sentences, with about every third break between them a new paragraph.
            for (int n = 4 + below(5); n > 0; --n) {
                if (!text.empty())
                    text += below(3) == 0 ? "\n\n" : " ";
                text += sentences(arabic)[size_t(below(int(sentences(arabic).size())))];
            }
        }
        // The text is drawn before this choice even when it ends up unused.
        if (kind < 5) {
            for (int n = 1 + below(7); n > 0; --n) {
                const std::string &picture = historyPictures()[size_t(below(int(historyPictures().size())))];
                const QString path = QString::fromLatin1(FakeBackend::sampleOrigin)
                                     + QStringLiteral("/storage/app/public/product/thumbnail/")
                                     + QString::fromStdString(picture);
                // Made up, from "60.4 KB" to "459.4 KB"; the picture itself is not measured. It
                // hides the outer `size`, which is not needed any more.
                const QString size = QString::number(60 + below(400)) + QStringLiteral(".4 KB");
                line.attachments.push_back(pictureAttachment(picture, path.toStdString(), size.toStdString()));
            }
            // Half of the messages with pictures keep their text, the others are pictures alone.
            if (below(2) == 0)
                line.text = text;
        } else if (kind < 8) {
            // One or two files, possibly the same one twice. Unlike the pictures' sizes, theirs
            // are worked out from the real bytes.
            for (int n = 1 + below(2); n > 0; --n) {
                const HistoryFile &file = historyFiles()[size_t(below(int(historyFiles().size())))];
                line.attachments.push_back(Json{{"type", "file"},
                                                {"key", file.key},
                                                {"path", std::string(FakeBackend::sampleOrigin) + kUploads.toStdString() + file.key},
                                                {"size", sizeText(file.bytes.size()).toStdString()}});
            }
            if (below(2) == 0)
                line.text = text;
        } else {
            line.text = text;
        }
        lines.push_back(std::move(line));
    }
    // The gaps, stretched over the 90 days.
    long long total = 0;
    // Every gap is at least 1, so the total can't be 0 when it divides below.
    for (int gap : gaps)
        total += gap;
    long long at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The running sum maps onto the span between `first` and `last`. With gaps 1, 4 and 5 the
        // total is 10, and the messages land 117,366, 68,430 and 7,260 minutes ago. Rounding may
        // give neighbours the same minute but can't swap them, as the sum only grows.
        at += gaps[i];
        // Multiplied in 64 bits: the span is 122,340 minutes, so a 32-bit int would overflow once
        // the sum passes 17,553.
        lines[i].minutesAgo = first - int((long long)(first - last) * at / total);
    }
    return lines;
}

// The sample customer's conversations.
std::vector<Conversation> sampleConversations(Chats &chats)
{
    // Times below are in minutes. The order of the conversations here decides their ids, not their
    // place in an answer, which newestFirst works out from the times.
    constexpr int hour = 60;
    constexpr int day = 24 * hour;
    std::vector<Conversation> list;

    Conversation karim = conversationOf(chats, {
        {26 * hour, Writer::customer, "مرحبًا، متى يصل طلبي رقم 100118؟"},
        {26 * hour - 10, Writer::deliveryMan, "أهلًا، سأوصله غدًا بين العاشرة والثانية عشرة."},
        {26 * hour - 20, Writer::customer, "ممتاز، شكرًا لك"},
        {40, Writer::deliveryMan, "أنا في الطريق إليك الآن."},
        {35, Writer::deliveryMan, "وصلت إلى باب العمارة، هل يمكنك النزول؟"},
    });
    // conversationOf leaves the partner open, so it is filled in before the conversation moves
    // into the list.
    karim.deliveryMan = true;
    karim.courierId = 3;
    karim.idAsText = true;
    // Matches the last two lines, both from the delivery man. The count is set by hand, so it has
    // to be kept in step with the lines.
    karim.unseen = 2;
    list.push_back(std::move(karim));

    Conversation yousif = conversationOf(chats, {
        {3 * day + 50, Writer::deliveryMan, "Hello! I have your parcel from Nadir Electronics."},
        {3 * day + 45, Writer::customer, "Great, please leave it with the guard if I'm out."},
        {3 * day + 30, Writer::deliveryMan, "Done, the guard has it. Have a nice day!"},
    });
    yousif.deliveryMan = true;
    yousif.courierId = 5;
    list.push_back(std::move(yousif));

    Conversation gone = conversationOf(chats, {
        {12 * day + 5, Writer::deliveryMan, "Your order has been delivered."},
        {12 * day, Writer::customer, "Thank you!"},
    });
    // Still marked as a delivery man's, so it stays in that list; partnerGone makes his record
    // null and has send calls refused.
    gone.deliveryMan = true;
    gone.courierId = 9;
    gone.partnerGone = true;
    list.push_back(std::move(gone));

    Conversation admin = conversationOf(chats, {
        {2 * day + 30, Writer::customer, "Hello, can I change the delivery address of order #100120?"},
        {2 * day, Writer::admin, "Hello! Yes, we have changed it to your office address."},
        {90, Writer::admin, "We have your refund request for the gift card and will answer within two days."},
    });
    // 0 has to be set explicitly: left empty, the conversation would have no partner id and no
    // call could find it.
    admin.adminId = 0;
    admin.unseen = 1;
    list.push_back(std::move(admin));

    // The generated lines and the five below are put together before conversationOf runs, so
    // message ids rise with time through the whole conversation.
    std::vector<Line> nadirLines = nadirHistory();
    for (Line line : std::vector<Line>{
             {5 * day + 20, Writer::customer, "هل سماعات برق X1 متوفرة باللون الفيروزي؟"},
             {5 * day, Writer::seller, "نعم متوفرة، وستصل كمية جديدة الأسبوع القادم."},
             {3 * hour, Writer::seller, "وصلت الكمية الجديدة اليوم."},
             {2 * hour + 50, Writer::seller, "عرض خاص: خصم 10% على السماعات حتى نهاية الأسبوع."},
             {2 * hour + 45, Writer::seller, "هل ترغب بحجز واحدة؟"},
         })
        nadirLines.push_back(std::move(line));
    Conversation nadir = conversationOf(chats, std::move(nadirLines));
    nadir.sellerId = 1;
    // The seller's last three lines, all from today's delivery of stock and its offer.
    nadir.unseen = 3;
    list.push_back(std::move(nadir));

    Conversation hearth = conversationOf(chats, {
        {6 * day + 15, Writer::customer, "Do you deliver to Basra?"},
        {6 * day, Writer::seller, "Yes, delivery to Basra takes three days."},
        {day, Writer::seller, "We are on holiday this week; orders ship as soon as we are back."},
    });
    // No override here: the vacation comes from the catalogue's offsets through shopOf and so
    // moves along with the date.
    hearth.sellerId = 4;
    list.push_back(std::move(hearth));

    Conversation layla = conversationOf(chats, {
        {4 * day + 40, Writer::customer, "Do you have this shirt in size M?"},
        {4 * day + 10, Writer::seller, std::nullopt,
         Json::array({pictureAttachment("classic-oxford-shirt-453d70.png",
                                        std::string(FakeBackend::sampleOrigin)
                                            + "/storage/app/public/product/thumbnail/classic-oxford-shirt-453d70.png",
                                        "84.2 KB")})},
    });
    layla.sellerId = 2;
    list.push_back(std::move(layla));

    Conversation karbala = conversationOf(chats, {
        {9 * day + 30, Writer::customer, "هل يتوفر العود الأسود المركز بحجم 100 مل؟"},
        {9 * day, Writer::seller, "حاليًا بحجم 50 مل فقط، وسنخبرك عند توفر الحجم الأكبر."},
    });
    // The override below is worked out once at start, whereas vacation dates from the catalogue
    // are worked out for each answer.
    karbala.sellerId = 13;
    // Closed for now since a vacation that ended weeks ago.
    karbala.shopOverride = Json{{"vacation_start_date", dayFromToday(-40)},
                                {"vacation_end_date", dayFromToday(-30)},
                                {"vacation_status", false},
                                {"temporary_close", true}};
    list.push_back(std::move(karbala));

    Conversation moved = conversationOf(chats, {
        {20 * day + 10, Writer::customer, "Is this shop still open?"},
        {20 * day, Writer::admin, "The shop has closed; your order was passed to another seller."},
    });
    // Not 0, so it is not taken for the shop's own administration, and without a sellerId its
    // "seller_info" is null.
    moved.adminId = 5;
    list.push_back(std::move(moved));

    Conversation closedAccount = conversationOf(chats, {
        {30 * day, Writer::seller, "Thank you for your order!"},
    });
    // partnerGone alone hides the shop's record, whatever the catalogue says about this id.
    closedAccount.sellerId = 99;
    closedAccount.partnerGone = true;
    list.push_back(std::move(closedAccount));

    return list;
}

// The first part of the path after `after`: ".../list/delivery-man" gives "delivery-man". Callers
// compare with that one word, so any other type counts as shops.
QString typeOf(const RecordedRequest &request, const QString &after)
{
    return request.path.mid(after.size()).section(QLatin1Char('/'), 0, 0);
}

// Spaces around the number are allowed: " 12 " gives 12, while "", "12a" and values too large for
// 64 bits give nothing. 0 is a valid id, so failure needs the empty optional.
std::optional<qint64> number(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The pointers lead into `all` and last only until it grows, so the list is for use within one
// request.
std::vector<const Conversation *> newestFirst(const std::vector<Conversation> &all, bool deliveryMen)
{
    std::vector<const Conversation *> list;
    // Dropping conversations without messages is what makes back() usable in the sort and in
    // chatEntry.
    for (const Conversation &conversation : all)
        if (conversation.deliveryMan == deliveryMen && !conversation.messages.empty())
            list.push_back(&conversation);
    // Stamps of the same format sort as text in order of time. The stable sort keeps conversations
    // with equal stamps in a fixed order, so pages don't shuffle between requests.
    std::stable_sort(list.begin(), list.end(), [](const Conversation *a, const Conversation *b) {
        return a->messages.back().createdAt > b->messages.back().createdAt;
    });
    return list;
}

// Both the kind and the id must match, since ids of delivery men and shops overlap. The pointer is
// good until a conversation is added to `all`.
Conversation *find(std::vector<Conversation> &all, bool deliveryMen, qint64 partner)
{
    for (Conversation &conversation : all)
        if (conversation.deliveryMan == deliveryMen && conversation.partnerId() == partner)
            return &conversation;
    return nullptr;
}


// Every route under kChat answers this before it looks at anything else in the request when no
// customer is signed in.
FakeResponse unauthenticated() { return FakeResponse::json(Json{{"message", "Unauthenticated."}}, 401); }

} // namespace

// Fills the store first and then registers the routes, which all work on it. What customers send
// lasts as long as the handlers do.
void registerChat(FakeBackend &backend, SampleShop &shop)
{
    // Each handler holds a copy of this pointer, so the store outlives this function.
    auto chats = std::make_shared<Chats>();
    chats->byCustomer[SampleRequests::kSampleCustomer] = sampleConversations(*chats);
    // Must use the same keys as the attachments in nadirHistory, or their addresses would answer
    // 404.
    for (const HistoryFile &file : historyFiles())
        chats->uploads[file.key] = {file.bytes, QByteArray(file.type)};
    // A plain pointer, not ownership: the shop has to live as long as the backend can call these
    // handlers.
    SampleShop *owner = &shop;

    backend.on("GET", kChat + QStringLiteral("list/*"), [chats, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        const bool deliveryMen = typeOf(request, kChat + QStringLiteral("list/")) == QLatin1String("delivery-man");
        const int limit = SampleRequests::intQuery(request, "limit", 10);
        const int offset = SampleRequests::intQuery(request, "offset", 1);
        const QString language = languageOf(request);
        const std::vector<const Conversation *> list = newestFirst(chats->byCustomer[customer], deliveryMen);
        Json page = Json::array();
        // `offset` is a page number starting at 1: with limit 10, page 2 covers entries 10 to 19.
        // A page past the end is empty.
        for (size_t i = size_t(offset - 1) * size_t(limit); i < list.size() && i < size_t(offset) * size_t(limit); ++i)
            page.push_back(chatEntry(*list[i], SampleRequests::customerNumber(customer), language));
        // "total_size" counts the whole list, not the page. Limit and offset go out as text, the
        // total as a number.
        return FakeResponse::json(Json{{"total_size", list.size()},
                                       {"limit", std::to_string(limit)},
                                       {"offset", std::to_string(offset)},
                                       {"chat", page}});
    });

    backend.on("GET", kChat + QStringLiteral("get-messages/*"), [chats, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        // What is left is "<type>/<partner>": "seller/1" gives the type "seller" and partner 1.
        const QString rest = request.path.mid(kChat.size() + QStringLiteral("get-messages/").size());
        const bool deliveryMen = rest.section(QLatin1Char('/'), 0, 0) == QLatin1String("delivery-man");
        const std::optional<qint64> partner = number(rest.section(QLatin1Char('/'), 1, 1));
        const int limit = SampleRequests::intQuery(request, "limit", 3000);
        const int offset = SampleRequests::intQuery(request, "offset", 1);
        Json messages = Json::array();
        size_t total = 0;
        // A partner that is no number, or one without a conversation, gets an empty page with
        // total 0 rather than an error, so a client can open a chat that has not begun.
        if (partner) {
            if (const Conversation *conversation = find(chats->byCustomer[customer], deliveryMen, *partner)) {
                total = conversation->messages.size();
                // Pages count back from the newest message (page 1 holds the latest ones);
                // each page reads oldest first, as the conversation does.
                const size_t newer = std::min(total, size_t(offset - 1) * size_t(limit));
                // With 120 messages and limit 50, page 1 is 70 to 119, page 2 is 20 to 69 and page
                // 3 the oldest 20. Further pages have `newer` capped at the total, so both ends
                // are 0 and nothing is sent.
                const size_t end = total - newer;
                // The comparison comes first because these are unsigned: 20 - 50 would wrap round
                // to a huge number.
                const size_t begin = end > size_t(limit) ? end - size_t(limit) : 0;
                for (size_t i = begin; i < end; ++i)
                    messages.push_back(messageJson(*conversation, conversation->messages[i], languageOf(request)));
            }
        }
        return FakeResponse::json(Json{{"total_size", total},
                                       {"limit", std::to_string(limit)},
                                       {"offset", std::to_string(offset)},
                                       {"message", messages}});
    });

    backend.on("GET", kChat + QStringLiteral("search/*"), [chats, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        const bool deliveryMen = typeOf(request, kChat + QStringLiteral("search/")) == QLatin1String("delivery-man");
        // Trimmed, so a search of spaces alone counts as empty and gives the whole list.
        const QString text = request.queryValue(QStringLiteral("search")).trimmed();
        Json found = Json::array();
        for (const Conversation *conversation : newestFirst(chats->byCustomer[customer], deliveryMen))
            if (text.isEmpty() || matches(*conversation, text))
                found.push_back(chatEntry(*conversation, SampleRequests::customerNumber(customer), languageOf(request)));
        // A bare array without paging, unlike the list's answer.
        return FakeResponse::json(found);
    });

    backend.on("POST", kChat + QStringLiteral("seen-message/*"), [chats, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        const bool deliveryMen = typeOf(request, kChat + QStringLiteral("seen-message/")) == QLatin1String("delivery-man");
        const Json body = request.json();
        // A body that is no JSON object is treated like one without an id. The id must be a JSON
        // number; one written as text is refused.
        const Json id = body.is_object() ? body.value("id", Json()) : Json();
        if (!id.is_number_integer())
            return saysIn(request, "The id field is required.", "حقل المعرّف مطلوب.", 403);
        // Without a matching conversation nothing changes and the answer is the same.
        if (Conversation *conversation = find(chats->byCustomer[customer], deliveryMen, id.get<qint64>()))
            conversation->unseen = 0;
        return saysIn(request, "Messages marked as seen.", "تم تعليم الرسائل كمقروءة.");
    });

    backend.on("POST", kChat + QStringLiteral("send-message/*"), [chats, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        const bool deliveryMen = typeOf(request, kChat + QStringLiteral("send-message/")) == QLatin1String("delivery-man");
        std::optional<qint64> partner;
        QString text;
        std::vector<MultipartPart> files;
        // A part with a file name is a file whatever its field is called; the others are told
        // apart by name, and the last one wins if a field is repeated.
        for (const MultipartPart &part : request.multipartParts()) {
            if (part.hasFileName())
                files.push_back(part);
            else if (part.name() == "id")
                partner = number(QString::fromUtf8(part.body));
            else if (part.name() == "message")
                text = QString::fromUtf8(part.body);
        }
        // All the refusals come before anything is stored, so a refused call uses up no ids and
        // leaves no empty conversation behind.
        if (!partner)
            return saysIn(request, "The id field is required.", "حقل المعرّف مطلوب.", 403);
        if (text.trimmed().isEmpty() && files.empty())
            return saysIn(request, "Write a message or attach a file.", "اكتب رسالة أو أرفق ملفًا.", 403);
        std::vector<Conversation> &all = chats->byCustomer[customer];
        Conversation *conversation = find(all, deliveryMen, *partner);
        if (!conversation) {
            // A first message to a shop starts its conversation; delivery men are met
            // through orders only.
            if (deliveryMen || (*partner != 0 && !catalogueSeller(*partner)))
                return saysIn(request, "This conversation partner was not found.", "لم يُعثر على الطرف الآخر للمحادثة.",
                              404);
            Conversation fresh;
            fresh.id = chats->nextConversation++;
            // Same rule as in the sample data: 0 is the administration, any other number a seller
            // of the catalogue.
            if (*partner == 0)
                fresh.adminId = 0;
            else
                fresh.sellerId = *partner;
            all.push_back(std::move(fresh));
            // Taken after push_back, which may move the whole list to new memory.
            conversation = &all.back();
        } else if (conversation->partnerGone) {
            return saysIn(request, "This account no longer exists.", "هذا الحساب لم يعد موجودًا.", 403);
        }
        ChatMessage message;
        message.id = chats->nextMessage++;
        message.writer = Writer::customer;
        // Trimming only decides whether there is a text; it is stored as typed, spaces included.
        // Files alone leave it empty.
        if (!text.trimmed().isEmpty())
            message.text = text.toStdString();
        message.createdAt = timeStamp();
        for (const MultipartPart &file : files) {
            // The field's name decides how a file is shown, not its content: "image[]" is a
            // picture, anything else a plain file.
            const bool picture = file.name() == "image[]";
            // Folders are dropped from the name and other characters become underscores: "a/my
            // photo.png" ends as "my_photo.png". The key can then stand in an address without
            // escaping.
            QString name = QFileInfo(QString::fromUtf8(file.fileName())).fileName();
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
            // The message id separates messages and the count of uploads separates files within
            // one. After the sample data, the first file sent gets a key like
            // "chat-3024-6-my_photo.png".
            const std::string key = "chat-" + std::to_string(message.id) + "-" + std::to_string(chats->uploads.size() + 1)
                                    + "-" + name.toStdString();
            // A picture's type is read from its bytes, so a wrong ending in its name doesn't
            // matter.
            const QByteArray type = picture ? QMimeDatabase().mimeTypeForData(file.body).name().toLatin1()
                                            : QByteArrayLiteral("application/octet-stream");
            chats->uploads[key] = {file.body, type};
            message.attachments.push_back(Json{{"type", picture ? "image" : "file"},
                                               {"key", key},
                                               {"path", std::string(FakeBackend::sampleOrigin) + kUploads.toStdString() + key},
                                               {"size", sizeText(file.body.size()).toStdString()}});
        }
        // `message` is empty after the move, so its id had to go into the keys before.
        // `conversation` stays valid because `all` doesn't grow from here on.
        conversation->messages.push_back(std::move(message));
        // The partner answers a moment later.
        ChatMessage reply;
        reply.id = chats->nextMessage++;
        // An id of 0 on the shops' side is the administration, so the answer has to be flagged as
        // its own and not a seller's.
        reply.writer = deliveryMen ? Writer::deliveryMan : (*partner == 0 ? Writer::admin : Writer::seller);
        reply.text = languageOf(request) == QLatin1String("ar") ? std::string("شكرًا لرسالتك! سنرد عليك بعد قليل.")
                                                                 : std::string("Thanks for your message! We will get back to you shortly.");
        // Stored at once but dated a second ahead, so it reads as later than the customer's
        // message and becomes the conversation's latest.
        reply.createdAt = QDateTime::currentDateTimeUtc().addSecs(1).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
        conversation->messages.push_back(std::move(reply));
        return saysIn(request, "Message sent.", "تم إرسال الرسالة.");
    });

    backend.on("GET", kUploads + QLatin1Char('*'), [chats](const RecordedRequest &request) {
        // The path may arrive percent-encoded while the keys are stored plain, so it is decoded
        // before the lookup.
        const std::string key = QUrl::fromPercentEncoding(request.path.mid(kUploads.size()).toUtf8()).toStdString();
        auto found = chats->uploads.find(key);
        if (found == chats->uploads.end())
            return FakeResponse::json(Json{{"message", "Not found"}}, 404);
        // Sent with the type stored beside the bytes: the one given for a history file, or the one
        // worked out when the file was sent.
        return FakeResponse::text(found->second.first, 200, found->second.second);
    });
}
