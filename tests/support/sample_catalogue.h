#pragma once
// The sample shop's catalogue (tests/fixtures/sample/catalogue.json, see the README
// beside it) as tests and benchmarks need it: answered in one language, as the sample
// shop answers.
#include "helper/json_reader.h"

#include <QString>

class FakeBackend;
struct FakeResponse;
struct RecordedRequest;

#include <vector>

namespace SampleCatalogue {

// The file as written, both languages in it (null when it is missing).
const Json &source();

// `value` as answered in `language`: every text given as {"en": ..., "ar": ...} replaced
// by its text in that language (English for any other).
Json inLanguage(const Json &value, const QString &language);

// Every product in one form ("list" or "details") and language, in the file's order.
std::vector<Json> products(const char *form, const QString &language);

// A page of a product list as the backend answers it: `limit` products from the
// (1-based) page `offset`, in their list form.
Json productPage(const QString &language, int offset, int limit);

// The origin every picture address starts with, and the folder its files are in:
// <origin>/storage/app/public/<rel> is <picturesDir()>/<rel>.
QString origin();
QString picturesDir();

// Answers <backend>/storage/app/public/<rel> with the picture file <picturesDir()>/<rel>,
// so that the catalogue's addresses, once the backend names itself, load; a name the
// catalogue lacks comes from <fallbackDir>/storage/app/public/<rel> when one is given.
void servePictures(FakeBackend &backend, const QString &fallbackDir = {});
// A file's answer: whole, or the byte range the request asks for (206; 416 when none).
FakeResponse fileResponse(const RecordedRequest &request, const QByteArray &bytes, const QByteArray &type);

// Money as the sample shop writes it (its configuration, prices in dollars): registers a
// configuration holder in the registry and attaches the root context, so that the views'
// PriceConverter finds it. Give it back with navigatorKey.reset() and sl.reset().
void installPriceSettings();

} // namespace SampleCatalogue
