// The catalogue's pictures (tests/fixtures/images/catalogue, drawn by tools/artwork):
// GET /storage/app/public/<rel> answers with the catalogue's file of that name, or, when
// it has none, with the data folder's own (the configuration's company pictures).
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_shop.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const QString kStorage = QStringLiteral("/storage/app/public/");

FakeResponse picture(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return FakeResponse::json({{"message", "Not found"}}, 404);
    FakeResponse response;
    response.body = file.readAll();
    response.contentType = QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
    return response;
}

} // namespace

void registerCataloguePictures(FakeBackend &backend, SampleShop &shop)
{
    const QString dataDir = shop.dataDir();
    backend.on("GET", kStorage + QLatin1Char('*'), [dataDir](const RecordedRequest &request) {
        const QString relative = request.path.mid(kStorage.size());
        if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return FakeResponse::json({{"message", "Not found"}}, 404);
        const QString catalogued = SampleCatalogue::picturesDir() + QLatin1Char('/') + relative;
        if (QFileInfo(catalogued).isFile())
            return picture(catalogued);
        return picture(dataDir + request.path);
    });
}
