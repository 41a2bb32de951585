#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/product_details/domain/models/product_details_model.h"
#include "features/product_details/domain/services/product_details_service_interface.h"
#include "features/product_details/enums/preview_type.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// What the product page's state reaches besides its service.
struct ProductDetailsEnvironment
{
    // Starts the more-from-this-shop load (SellerProductController::getSellerMoreProductList)
    // for a seller id ("0" for the in-house shop) and the product left out.
    std::function<void(const QString &sellerId, const QString &productId)> loadSellerMoreProducts;
    // Closes the preview dialog that started a download once it has finished.
    std::shared_ptr<RouteNavigator> routes;
};

// The open product page's state, shared by the page, its cart sheet, gallery and
// previews: one for the run, reloaded at each opening. Only the latest opening's answers
// are adopted; a failed or unreadable details answer keeps the record of the product
// asked for and drops any other, so a page never shows (or sells) the product opened
// before, and a failed reload never empties the page.
class ProductDetailsController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ProductDetailsController(std::shared_ptr<ProductDetailsServiceInterface> service,
                             std::shared_ptr<MessageSink> messages, ProductDetailsEnvironment environment = {},
                             QObject *parent = nullptr);

    std::optional<int> imageSliderIndex;
    int quantity = 0;
    std::optional<int> variantIndex;
    std::optional<std::vector<int>> variationIndex;
    std::optional<qint64> productOrderCount;
    std::optional<qint64> productWishlistCount;
    std::optional<QString> sharableLink;
    int digitalVariationIndex = 0;
    int digitalVariationSubIndex = 0;
    bool isDownloading = false;
    bool isLoading = false;
    std::optional<ProductDetailsModel> productDetailsModel;
    bool reviewSectionSelected = false;

    // Sets isLoading without notifying: the page calls it before its first drawing.
    QCoro::Task<void> getProductDetails(QString productId, QString slug);
    QCoro::Task<void> getCount(QString productId);
    // Never notifies: the link is read only when shared.
    QCoro::Task<void> getSharableLink(QString slug);
    void removePrevLink() { sharableLink.reset(); }
    void selectReviewSection(bool value, bool isUpdate = true);
    // The picture on show, which the dots, counter, thumbnails and full-screen gallery follow.
    void setImageSliderIndex(int index);
    // A new page starts with no picture chosen, whatever an earlier page left.
    void resetImageSliderIndex() { imageSliderIndex.reset(); }

    // The cart sheet's choices. Every new choice puts the quantity back to the minimum
    // order quantity the caller passes.
    void initData(const ProductDetailsModel &product, int minimumOrderQuantity);
    void initDigitalVariationIndex();
    void setCartVariantIndex(int minimumOrderQuantity, int index);
    void setCartVariationIndex(int minimumOrderQuantity, int optionIndex, int valueIndex);
    void setDigitalVariationIndex(int minimumOrderQuantity, int index, int subIndex);
    void setQuantity(int value);
    // A restock request for the variant went out: the record and an open sheet show it.
    void updateProductRestock(const QString &variantName);

    // The kind of a preview file, from the first known extension its link contains
    // anywhere (case-sensitive): pdf, then images, videos, audio.
    static PreviewType getFileType(const QString &path);
    // Whether a link starts as a link to one video of the video service.
    static bool isValidYouTubeUrl(const QString &url);
    // The video's id in such a link; empty for any other link.
    static QString youTubeVideoId(const QString &url);
    // Saves a preview file into the Downloads folder. isDownloading is set for the whole
    // download. On success the dialog that started it (`dialog`) closes, if it is still
    // open: a dialog the shopper has closed already never takes the page under it along.
    QCoro::Task<void> previewDownload(QString fileName, QString url, OverlayHandle dialog = {});

private:
    std::shared_ptr<ProductDetailsServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    ProductDetailsEnvironment m_env;
    RequestGeneration m_detailsLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_countLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_linkLoads{RequestGeneration::sameForAnyone};
};
