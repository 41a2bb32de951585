// The catalogue's pictures (tests/fixtures/images/catalogue, drawn by tools/artwork):
// GET /storage/app/public/<rel> answers with the catalogue's file of that name, or, when
// it has none, with the data folder's own (the configuration's company pictures).
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_shop.h"

void registerCataloguePictures(FakeBackend &backend, SampleShop &shop)
{
    SampleCatalogue::servePictures(backend, shop.dataDir());
}
