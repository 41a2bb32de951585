// The contact form: the shop takes every message that names its five fields as texts,
// keeps it for the run and thanks the sender in the request's language.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> &received()
{
    static std::vector<Json> messages;
    return messages;
}

FakeResponse takeMessage(const RecordedRequest &request)
{
    const Json body = request.json();
    static const char *const keys[] = {"name", "email", "mobile_number", "subject", "message"};
    bool complete = body.is_object();
    for (const char *key : keys)
        complete = complete && body.contains(key) && member(body, key).is_string();
    if (!complete)
        return SampleRequests::saysIn(request, "The message could not be read", "تعذرت قراءة الرسالة", 422);
    received().push_back(body);
    return SampleRequests::saysIn(request, "Thank you, we will get back to you soon",
                                  "شكرًا لك، سنرد عليك قريبًا");
}

} // namespace

void registerContactUs(FakeBackend &backend, SampleShop &)
{
    backend.on("POST", QStringLiteral("/api/v1/contact-us"), takeMessage);
}
