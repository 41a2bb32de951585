/*
 * Keeps the state of a product's page: the loaded record, its counts and link, the chosen variants
 * and quantity, and a running download. The three loads are coroutines that take a ticket, wait
 * for the service, and touch members again only if the controller still lives and no newer load of
 * the same kind has begun. The setters change state directly and tell the listeners, while the
 * init methods stay silent. Picking another variant puts the quantity back to the minimum order.
 */
#include "features/product_details/controllers/product_details_controller.h"

#include "helper/message_sink.h"
#include "data/datasource/remote/exception/failure_texts.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/desktop_download_helper.h"
#include "localization/language_constrants.h"
#include "helper/json_reader.h"

#include <QPointer>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

// A success other than 200 brings no error text: it is told as a failed request, in the
// fixed words of a request failure ("Request failed (204)").
QString failedRequestText(int status)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(FailureTexts::requestFailed)).arg(status);
}

} // namespace

// The service and the message sink are used without a null test, so both must be given. The
// environment's seller-list callback and routes are optional and tested before use.
ProductDetailsController::ProductDetailsController(std::shared_ptr<ProductDetailsServiceInterface> service,
                                                   std::shared_ptr<MessageSink> messages,
                                                   ProductDetailsEnvironment environment, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_env(std::move(environment))
{
}

// Loads by slug; productId only tells whether the record on show is the wanted one and which
// product the shop's list leaves out. The strings are taken by value because a coroutine can
// outlive its caller's arguments.
QCoro::Task<void> ProductDetailsController::getProductDetails(QString productId, QString slug)
{
    QPointer<ProductDetailsController> self{this};
    const quint64 ticket = m_detailsLoads.start();
    isLoading = true;
    ApiResponse response = co_await m_service->get(slug);
    // The order matters: m_detailsLoads is a member, so it may be read only once self is known to
    // be alive.
    if (!self || !m_detailsLoads.isCurrent(ticket))
        co_return;
    // Only the newest load gets here, so an overtaken answer cannot end the loading state while a
    // later one is awaited.
    isLoading = false;
    std::optional<ProductDetailsModel> record;
    // A success whose body gives no record shows no message here but is handled as a failure
    // below. An error the session's end has already told is not told twice.
    if (response.isOk())
        record = readRecord<ProductDetailsModel>(response.body());
    else if (!response.toldBySessionEnd)
        m_messages->showError(response.error.value_or(failedRequestText(response.statusCode())));
    if (!record) {
        // A failed reload keeps the product on show; a record of the product opened
        // before is never shown or sold here.
        if (productDetailsModel && QString::number(productDetailsModel->id.value_or(0)) != productId)
            productDetailsModel.reset();
        notifyListeners();
        co_return;
    }
    productDetailsModel = std::move(record);
    if (m_env.loadSellerMoreProducts) {
        // Products added by "admin" belong to the shop itself, which goes by seller id "0"; others
        // pass their user_id, so 7 becomes "7".
        const bool inHouse = productDetailsModel->added_by == QLatin1String("admin");
        const QString sellerId =
            inHouse ? QStringLiteral("0") : QString::number(productDetailsModel->user_id.value_or(0));
        // A page found by its slug alone learns its id with the record; the shop's list
        // must still leave the open product out.
        const QString openProductId = productId.isEmpty() && productDetailsModel->id
                                          ? QString::number(*productDetailsModel->id)
                                          : productId;
        m_env.loadSellerMoreProducts(sellerId, openProductId);
    }
    notifyListeners();
}

// Has tickets of its own, so reloading the counts does not discard a details load under way.
QCoro::Task<void> ProductDetailsController::getCount(QString productId)
{
    QPointer<ProductDetailsController> self{this};
    const quint64 ticket = m_countLoads.start();
    ApiResponse response = co_await m_service->getCount(productId);
    if (!self || !m_countLoads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        const JsonValue body = response.body();
        // A successful answer that is not an object clears both counts, while a failed one leaves
        // the former counts standing.
        productOrderCount = body.isObject() ? JsonRead::optLenientInt(body, "order_count") : std::nullopt;
        productWishlistCount = body.isObject() ? JsonRead::optLenientInt(body, "wishlist_count") : std::nullopt;
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

// Does not notify listeners, so a caller has to await the task before reading sharableLink. The
// link changes only when the answer is a string.
QCoro::Task<void> ProductDetailsController::getSharableLink(QString slug)
{
    QPointer<ProductDetailsController> self{this};
    const quint64 ticket = m_linkLoads.start();
    ApiResponse response = co_await m_service->getSharableLink(slug);
    if (!self || !m_linkLoads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        const JsonValue body = response.body();
        if (body.isString())
            sharableLink = body.toString();
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
}

void ProductDetailsController::selectReviewSection(bool value, bool isUpdate)
{
    reviewSectionSelected = value;
    // With isUpdate false the value changes silently and is seen at the listeners' next reading.
    if (isUpdate)
        notifyListeners();
}

void ProductDetailsController::setImageSliderIndex(int index)
{
    imageSliderIndex = index;
    notifyListeners();
}

// Selects the first value of each option: three choice options give {0, 0, 0}, none give an empty
// list. Listeners are not told.
void ProductDetailsController::initData(const ProductDetailsModel &product, int minimumOrderQuantity)
{
    variantIndex = 0;
    quantity = minimumOrderQuantity;
    const size_t options = product.choice_options ? product.choice_options->size() : 0;
    variationIndex = std::vector<int>(options, 0);
}

void ProductDetailsController::initDigitalVariationIndex()
{
    digitalVariationIndex = 0;
    digitalVariationSubIndex = 0;
}

void ProductDetailsController::setCartVariantIndex(int minimumOrderQuantity, int index)
{
    variantIndex = index;
    // An amount picked for the former variant does not carry over to the new one.
    quantity = minimumOrderQuantity;
    notifyListeners();
}

// Works without initData() too, since the list is created and grown as needed: {0} with option 2
// set to value 3 becomes {0, 0, 3}. A negative optionIndex changes no choice but still resets the
// quantity and notifies.
void ProductDetailsController::setCartVariationIndex(int minimumOrderQuantity, int optionIndex, int valueIndex)
{
    if (!variationIndex)
        variationIndex.emplace();
    // Tested before the casts, as a negative index would turn into a huge size_t.
    if (optionIndex >= 0) {
        if (size_t(optionIndex) >= variationIndex->size())
            variationIndex->resize(size_t(optionIndex) + 1, 0);
        (*variationIndex)[size_t(optionIndex)] = valueIndex;
    }
    quantity = minimumOrderQuantity;
    notifyListeners();
}

void ProductDetailsController::setDigitalVariationIndex(int minimumOrderQuantity, int index, int subIndex)
{
    digitalVariationIndex = index;
    digitalVariationSubIndex = subIndex;
    quantity = minimumOrderQuantity;
    notifyListeners();
}

void ProductDetailsController::setQuantity(int value)
{
    // Stored as given; keeping within a minimum or the stock is up to the caller.
    quantity = value;
    notifyListeners();
}

// Marks the request on the loaded record only and sends nothing to the service; the next
// successful details load replaces the mark with the server's data. An empty variantName leaves
// the list of variants as it is.
void ProductDetailsController::updateProductRestock(const QString &variantName)
{
    if (productDetailsModel) {
        productDetailsModel->is_restock_requested = 1;
        if (!variantName.isEmpty())
            productDetailsModel->restock_requested_list.append(variantName);
    }
    notifyListeners();
}

PreviewType ProductDetailsController::getFileType(const QString &path)
{
    static const std::array<std::pair<const char *, PreviewType>, 16> kinds{{
        {".pdf", PreviewType::pdf},    {".jpg", PreviewType::image},  {".jpeg", PreviewType::image},
        {".png", PreviewType::image},  {".mp4", PreviewType::video},  {".mkv", PreviewType::video},
        {".avi", PreviewType::video},  {".flv", PreviewType::video},  {".mov", PreviewType::video},
        {".wmv", PreviewType::video},  {".webm", PreviewType::video}, {".mp3", PreviewType::audio},
        {".wav", PreviewType::audio},  {".aac", PreviewType::audio},  {".wma", PreviewType::audio},
        {".amr", PreviewType::audio},
    }};
    // The extension may stand anywhere in the path, so "a.pdf?x=1" still counts as a PDF. The
    // first table entry found decides: "a.mp4.jpg" is an image. Case matters, so "a.JPG" falls to
    // others.
    for (const auto &[extension, kind] : kinds)
        if (path.contains(QLatin1String(extension), Qt::CaseSensitive))
            return kind;
    return PreviewType::others;
}

QString ProductDetailsController::youTubeVideoId(const QString &url)
{
    static const QRegularExpression link(
        QStringLiteral(R"(^https?://(?:www\.)?(?:youtube\.com/(?:[^/\n\s]+/\S+/|(?:v|e(?:mbed)?)/|\S*?[?&]v=)|youtu\.be/)([A-Za-z0-9_-]{11}))"));
    const QRegularExpressionMatch match = link.match(url);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool ProductDetailsController::isValidYouTubeUrl(const QString &url)
{
    return !youTubeVideoId(url).isEmpty();
}

QCoro::Task<void> ProductDetailsController::previewDownload(QString fileName, QString url, OverlayHandle dialog)
{
    QPointer<ProductDetailsController> self{this};
    isDownloading = true;
    notifyListeners();
    const DownloadResult result = co_await DesktopDownloadHelper::download(url, fileName);
    // The controller may have been deleted during the download; then neither messages nor
    // listeners can be reached through it.
    if (!self)
        co_return;
    if (result.ok()) {
        m_messages->showSuccess(getTranslated("product_downloaded_successfully"));
        // The dialog closes only after a success; a failure leaves it open under the error
        // message.
        if (m_env.routes && !dialog.isNull())
            m_env.routes->closeOverlay(dialog);
    } else {
        m_messages->showError(getTranslated("product_download_failed"));
    }
    isDownloading = false;
    notifyListeners();
}

#include "moc_product_details_controller.cpp"
