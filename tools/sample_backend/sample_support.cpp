// The sample shop's support tickets, kept in memory for the run, per customer. The
// sample customer starts with five tickets of four categories (open, pending, closed
// and one without a status), in Arabic and English, each with a conversation of three
// to eight messages answered by admins 1 and 2, some with pictures. A new ticket joins
// the list as open with its pictures, served back under /storage/app/support-ticket/;
// a reply joins its conversation; closing sets the status "close". A guest is refused
// as the backend refuses one (401).
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <map>
#include <memory>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::Form;

// The prefix is used twice: keep builds the path of each stored picture from it, and the last
// handler registered below answers under it. Changing only one of the two would leave new pictures
// without an answer.
const QString kUploads = QStringLiteral("/storage/app/support-ticket/");
// Goes in front of a server path to make the full address in a picture reference. The paths passed
// around in the code stay without it.
const std::string kOrigin = FakeBackend::sampleOrigin;

// One file of a submitted form, held so that the download handler can send the same bytes back.
// The seeded messages need none of these, since their pictures point at paths outside the upload
// folder.
struct Picture
{
    QByteArray bytes;
    // When this is empty, the download handler answers with image/jpeg instead.
    QByteArray contentType;
};

// The list handler sends only the record and the conversation handler only the messages, so a
// ticket list never carries its conversations.
struct Ticket
{
    Json record;
    // Oldest first. The seeds are written in that order and replies are appended, so the handler
    // can send them as they stand.
    std::vector<Json> messages;
};

struct Customer
{
    std::vector<Ticket> tickets; // newest first, as the backend lists them
};

// One instance is shared by all the handlers, which keep it alive through a shared pointer. The
// counters run across customers, so two customers never get the same new ticket, message or
// picture number.
struct Support
{
    // Keyed by what the shop's customerOf gives for a request. A std::map leaves its elements in
    // place when others are added, so a Customer pointer stays valid.
    std::map<std::string, Customer> customers;
    // Keyed by the last part of the picture's path, which is what the download handler looks up.
    std::map<std::string, Picture> uploads;
    // Starts above the seeded tickets 101 to 105, so a lookup by id cannot meet a seeded ticket in
    // place of a created one.
    qint64 nextTicket = 500;
    // Starts above the seeded messages, which take the ids 100 to 123.
    qint64 nextMessage = 9000;
    qint64 nextPicture = 1;
};

// Builds the reference object of one picture from its path on the server. Used for seeded pictures
// and uploads alike, so both look the same to a client.
Json pictureRef(const std::string &path)
{
    // The key is the file name: "/storage/app/public/banner/promo-chair.png" gives
    // "promo-chair.png". For a path without a slash, rfind gives npos, adding one wraps to 0, and
    // the whole string is the key.
    const std::string key = path.substr(path.rfind('/') + 1);
    return Json{{"key", key}, {"path", kOrigin + path}, {"status", 200}};
}

// Builds one conversation entry. The admin id is taken as Json so that a caller can pass either a
// number or nullptr, which becomes a JSON null. The texts may be null too, and an empty text is
// not the same as a null one.
Json message(qint64 id, qint64 ticketId, Json adminId, const char *customerText, const char *adminText,
             int minutesAgo, const std::vector<std::string> &pictures = {})
{
    // Both lists start as explicit arrays, so a message without pictures carries [] and not null.
    // They are filled in step: the name at one index belongs to the reference at the same index.
    Json attachment = Json::array();
    Json full = Json::array();
    for (const std::string &path : pictures) {
        attachment.push_back(path.substr(path.rfind('/') + 1));
        full.push_back(pictureRef(path));
    }
    // The null check on each text comes before the conversion, because building a JSON string from
    // a null pointer is undefined behaviour.
    return Json{{"id", id},
                {"support_ticket_id", ticketId},
                {"admin_id", adminId},
                {"customer_message", customerText ? Json(customerText) : Json(nullptr)},
                {"attachment", attachment},
                {"admin_message", adminText ? Json(adminText) : Json(nullptr)},
                {"position", 0},
                {"created_at", SampleRequests::timeStamp(minutesAgo)},
                {"updated_at", SampleRequests::timeStamp(minutesAgo)},
                {"attachment_full_url", full}};
}

// Builds the record the ticket list shows. The status is Json, so it can be a string or null; the
// other texts are C strings and must not be null.
Json ticketRecord(qint64 id, qint64 customerId, const char *subject, const char *type, const char *priority,
                  const char *description, Json status, int minutesAgo)
{
    return Json{{"id", id},
                {"customer_id", customerId},
                {"subject", subject},
                {"type", type},
                {"priority", priority},
                {"description", description},
                {"reply", nullptr},
                {"status", status},
                {"created_at", SampleRequests::timeStamp(minutesAgo)},
                {"updated_at", SampleRequests::timeStamp(minutesAgo)}};
}

// The sample customer's five tickets.
Customer sampleCustomer()
{
    // The same number goes into all five records, as the record carries the customer's number and
    // not the key of the customers map.
    const qint64 me = SampleRequests::customerNumber(SampleRequests::kSampleCustomer);
    const int day = 24 * 60;
    Customer customer;
    // Counts message ids across all five tickets. The elements of a braced list are evaluated left
    // to right, so the ids rise in the order written: 100 to 103 for the first ticket, 104 to 108
    // for the second.
    qint64 m = 100;

    // Ages are in minutes, so 2 * 60 is two hours. They become fixed time strings when this
    // function runs, which is on the customer's first request and not at registration.
    Ticket chair{ticketRecord(105, me, "The chair arrived with a cracked leg", "Complaint", "urgent",
                              "One leg of the office chair was cracked when I opened the box.", "open", 2 * 60),
                 {}};
    // As in the other seeded tickets, the first message repeats the description at the ticket's
    // own age, which is also what the create handler does. The ages then fall from 120 to 60,
    // keeping the conversation oldest first.
    chair.messages = {
        message(m++, 105, nullptr, "One leg of the office chair was cracked when I opened the box.", nullptr, 2 * 60,
                {"/storage/app/public/banner/promo-chair.png"}),
        message(m++, 105, 1, nullptr, "We are sorry to hear that. Could you send a picture of the order label?",
                110),
        message(m++, 105, nullptr, "Here it is, the label is on the side of the box.", nullptr, 95,
                {"/storage/app/public/company/cover.jpg", "/storage/app/public/banner/promo-watch.png"}),
        message(m++, 105, 2, nullptr, "Thank you. A replacement leg is on its way; it should reach you in two days.",
                60),
    };

    Ticket site{ticketRecord(104, me, "لا تظهر صور المنتجات في صفحة المتجر", "Website problem", "High",
                             "صفحة متجر الأزياء لا تعرض صور المنتجات منذ الأمس.", "pending", 1 * day),
                {}};
    // The fourth message has a customer text together with admin id 1, so the admin id alone does
    // not tell which side wrote an entry; the filled text does.
    site.messages = {
        message(m++, 104, nullptr, "صفحة متجر الأزياء لا تعرض صور المنتجات منذ الأمس.", nullptr, 1 * day),
        message(m++, 104, 1, nullptr, "شكراً لإبلاغنا. هل يمكنك إخبارنا بنوع المتصفح الذي تستخدمه؟", 1 * day - 30),
        message(m++, 104, nullptr, "أستخدم التطبيق على الحاسوب وليس المتصفح.", nullptr, 1 * day - 45),
        message(m++, 104, 1, "لقطة الشاشة مرفقة", nullptr, 1 * day - 50,
                {"/storage/app/public/banner/main-fashion.png"}),
        message(m++, 104, 2, nullptr, "أحلنا المشكلة إلى الفريق التقني وسنعود إليك قريباً.", 1 * day - 120),
    };

    // The nullptr passed as status becomes a JSON null: the key is present in the record, but
    // without a value.
    Ticket partner{ticketRecord(103, me, "Selling handmade lamps on Qorvel", "Partner request", "medium",
                                "I make ceramic lamps and would like to open a shop.", nullptr, 3 * day),
                   {}};
    partner.messages = {
        message(m++, 103, nullptr, "I make ceramic lamps and would like to open a shop.", nullptr, 3 * day),
        message(m++, 103, 2, nullptr, "Welcome! Please fill in the seller form on our website.", 3 * day - 60),
        message(m++, 103, nullptr, "Done, thank you.", nullptr, 3 * day - 90),
    };

    // The status is the same string the close handler writes, so a seeded closed ticket and one
    // closed during the run read alike.
    Ticket delivery{ticketRecord(102, me, "Do you deliver to Basra on Fridays?", "Info Inquiry", "low",
                                 "I would like to know the delivery days for Basra.", "close", 8 * day),
                    {}};
    delivery.messages = {
        message(m++, 102, nullptr, "I would like to know the delivery days for Basra.", nullptr, 8 * day),
        message(m++, 102, 1, nullptr, "We deliver to Basra every day but Friday.", 8 * day - 40),
        message(m++, 102, nullptr, "Thanks for the quick answer!", nullptr, 8 * day - 50),
        message(m++, 102, 1, nullptr, "You are welcome. We are closing this ticket.", 8 * day - 55),
    };

    Ticket refund{ticketRecord(101, me, "استرداد مبلغ طلب ملغى", "Complaint", "Urgent",
                               "ألغيت الطلب قبل الشحن ولم يصلني المبلغ بعد.", "open", 20 * day),
                  {}};
    // The longest conversation, eight messages from 20 days ago to just under 15, so its times
    // span several days.
    refund.messages = {
        message(m++, 101, nullptr, "ألغيت الطلب قبل الشحن ولم يصلني المبلغ بعد.", nullptr, 20 * day),
        message(m++, 101, 1, nullptr, "نعتذر عن التأخير. سنراجع حالة الطلب.", 20 * day - 30),
        message(m++, 101, nullptr, "هل من جديد؟", nullptr, 19 * day),
        message(m++, 101, 2, nullptr, "تمت الموافقة على الاسترداد وسيصل خلال ثلاثة أيام عمل.", 19 * day - 20),
        message(m++, 101, nullptr, "وصل المبلغ، شكراً لكم.", nullptr, 16 * day),
        message(m++, 101, 1, nullptr, "يسعدنا ذلك!", 16 * day - 10),
        message(m++, 101, nullptr, "سؤال أخير: هل يمكنني استخدام القسيمة نفسها مرة أخرى؟", nullptr, 15 * day),
        message(m++, 101, 2, nullptr, "نعم، القسيمة متاحة لك حتى نهاية الشهر.", 15 * day - 15),
    };

    // The order here is the order of the list response, as nothing sorts it later: from two hours
    // old (105) to twenty days old (101).
    customer.tickets = {chair, site, partner, delivery, refund};
    return customer;
}

FakeResponse refused() { return FakeResponse::json(Json{{"message", "Unauthenticated."}}, 401); }

// The id at the end of the path, or -1.
qint64 lastId(const RecordedRequest &request)
{
    // toLongLong gives 0 when the text is no number, so only the flag tells a bad id from a real
    // 0. A path ending in "conv/104" gives 104; one ending in "conv/abc" or in a slash gives -1,
    // which no ticket has.
    bool ok = false;
    const qint64 id = request.path.section(QLatin1Char('/'), -1).toLongLong(&ok);
    return ok ? id : -1;
}

} // namespace

// Creates the state and registers the six handlers. The ticket handlers all go through customerOf
// first, which also does the seeding, so none of them can meet an unseeded list.
void registerSupport(FakeBackend &backend, SampleShop &shop)
{
    auto support = std::make_shared<Support>();
    // The handlers keep this plain pointer, so the shop must live as long as the backend can still
    // call them.
    const SampleShop *owner = &shop;

    // The customer's tickets, the sample customer's seeded on first use.
    auto customerOf = [support, owner](const RecordedRequest &request) -> Customer * {
        const std::string who = owner->customerOf(request);
        // An empty key means a guest. Returning here keeps an entry for the empty key out of the
        // map.
        if (who.empty())
            return nullptr;
        // The lookup comes before the emplace so that the sample tickets are built once; later
        // requests find the stored list with its changes.
        auto found = support->customers.find(who);
        if (found == support->customers.end())
            found = support->customers
                        .emplace(who, who == SampleRequests::kSampleCustomer ? sampleCustomer() : Customer())
                        .first;
        return &found->second;
    };
    // Searches only the given customer's tickets, so the id of another customer's ticket ends in
    // the same 404 as an unknown one. The pointer lies inside a vector and holds only until a
    // ticket is inserted.
    auto ticketOf = [](Customer *customer, qint64 id) -> Ticket * {
        for (Ticket &ticket : customer->tickets)
            if (ticket.record.value("id", qint64(-1)) == id)
                return &ticket;
        return nullptr;
    };
    // Keeps the pictures of a form and gives their references.
    auto keep = [support](const Form &form, Json &names, Json &refs) {
        for (const MultipartPart &part : form.files) {
            // The running number keeps equal file names apart: two uploads of "leg.png" become
            // "1-leg.png" and "2-leg.png", and neither replaces the other.
            const std::string key = std::to_string(support->nextPicture++) + "-" + part.fileName().toStdString();
            support->uploads[key] = Picture{part.body, part.header("content-type")};
            names.push_back(key);
            // The name and the reference are added in the same pass, keeping the two lists in step
            // as message() does.
            refs.push_back(pictureRef(kUploads.toStdString() + key));
        }
    };

    backend.on("GET", QStringLiteral("/api/v1/customer/support-ticket/get"), [customerOf](const RecordedRequest &request) {
        Customer *customer = customerOf(request);
        if (!customer)
            return refused();
        // Starting from an explicit array makes a customer without tickets get [] and not null.
        Json list = Json::array();
        for (const Ticket &ticket : customer->tickets)
            list.push_back(ticket.record);
        return FakeResponse::json(list);
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/*"),
               [customerOf, ticketOf](const RecordedRequest &request) {
                   Customer *customer = customerOf(request);
                   if (!customer)
                       return refused();
                   // A bad id in the path arrives as -1 and takes the same way out as an unknown
                   // one.
                   Ticket *ticket = ticketOf(customer, lastId(request));
                   if (!ticket)
                       return FakeResponse::json(Json{{"message", "Ticket not found"}}, 404);
                   Json list = Json::array();
                   for (const Json &entry : ticket->messages)
                       list.push_back(entry);
                   return FakeResponse::json(list);
               });

    backend.on("GET", QStringLiteral("/api/v1/customer/support-ticket/close/*"),
               [customerOf, ticketOf](const RecordedRequest &request) {
                   Customer *customer = customerOf(request);
                   if (!customer)
                       return refused();
                   Ticket *ticket = ticketOf(customer, lastId(request));
                   if (!ticket)
                       return FakeResponse::json(Json{{"message", "Ticket not found"}}, 404);
                   // Overwrites whatever status was there, null included, so closing a closed
                   // ticket succeeds again and only renews its update time.
                   ticket->record["status"] = "close";
                   ticket->record["updated_at"] = SampleRequests::timeStamp();
                   return FakeResponse::json(Json{{"message", "Support ticket closed successfully"}});
               });

    backend.on("POST", QStringLiteral("/api/v1/customer/support-ticket/create"),
               [support, customerOf, keep, owner](const RecordedRequest &request) {
                   Customer *customer = customerOf(request);
                   if (!customer)
                       return refused();
                   const Form form(request);
                   // Checked before a number is drawn or a picture kept, so a refused form leaves
                   // the state untouched. Type and priority may be empty.
                   if (form.field("subject").empty() || form.field("description").empty())
                       return FakeResponse::json(Json{{"message", "The subject and description are required."}}, 403);
                   const qint64 id = support->nextTicket++;
                   // ticketRecord takes C strings, so it gets empty ones here and the form's
                   // values are set below. Assigning to keys that exist keeps the record's member
                   // order.
                   Ticket ticket{ticketRecord(id, SampleRequests::customerNumber(owner->customerOf(request)), "", "",
                                              "", "", "open", 0),
                                 {}};
                   ticket.record["subject"] = form.field("subject");
                   ticket.record["type"] = form.field("type");
                   ticket.record["priority"] = form.field("priority");
                   ticket.record["description"] = form.field("description");
                   Json first = message(support->nextMessage++, id, nullptr, "", nullptr, 0);
                   first["customer_message"] = form.field("description");
                   first["attachment"] = Json::array();
                   first["attachment_full_url"] = Json::array();
                   // Both keys exist by now, so taking the two references adds no member to the
                   // object. That matters because an ordered_json object stores its members in a
                   // vector, and growing it would invalidate the first reference.
                   keep(form, first["attachment"], first["attachment_full_url"]);
                   ticket.messages.push_back(first);
                   // Inserted at the front to keep the list newest first. This moves the
                   // customer's other tickets, so no Ticket pointer may be held across it.
                   customer->tickets.insert(customer->tickets.begin(), ticket);
                   return FakeResponse::json(Json{{"message", "Support ticket created successfully"}});
               });

    backend.on("POST", QStringLiteral("/api/v1/customer/support-ticket/reply/*"),
               [support, customerOf, ticketOf, keep](const RecordedRequest &request) {
                   Customer *customer = customerOf(request);
                   if (!customer)
                       return refused();
                   const qint64 id = lastId(request);
                   // Looked up before the form is read, so a reply to an unknown ticket stores no
                   // pictures and uses no message number.
                   Ticket *ticket = ticketOf(customer, id);
                   if (!ticket)
                       return FakeResponse::json(Json{{"message", "Ticket not found"}}, 404);
                   const Form form(request);
                   Json reply = message(support->nextMessage++, id, nullptr, "", nullptr, 0);
                   const std::string text = form.field("message");
                   // A reply of pictures alone carries a null text, as a seeded message without
                   // customer text does, and not an empty string.
                   reply["customer_message"] = text.empty() ? Json(nullptr) : Json(text);
                   reply["attachment"] = Json::array();
                   reply["attachment_full_url"] = Json::array();
                   keep(form, reply["attachment"], reply["attachment_full_url"]);
                   // Only the conversation grows. The record keeps its status and update time, so
                   // a reply to a closed ticket does not reopen it.
                   ticket->messages.push_back(reply);
                   return FakeResponse::json(Json{{"message", "Support ticket reply sent successfully"}});
               });

    backend.on("GET", kUploads + QLatin1Char('*'), [support](const RecordedRequest &request) {
        auto found = support->uploads.find(request.path.section(QLatin1Char('/'), -1).toStdString());
        if (found == support->uploads.end())
            return FakeResponse::json(Json{{"message", "Not found"}}, 404);
        // The bytes go out unchanged with the type stored at upload, whatever the file name's
        // ending says.
        return FakeResponse::text(found->second.bytes, 200,
                                  found->second.contentType.isEmpty() ? QByteArray("image/jpeg")
                                                                      : found->second.contentType);
    });
}
