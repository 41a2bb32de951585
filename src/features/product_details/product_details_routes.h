#pragma once
#include "common/models/cart_model.h"
#include "common/models/choice_options.h"
#include "features/product_details/domain/models/product_details_model.h"
#include "common/models/shipping_method_model.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class QWidget;
class RouteNavigator;
class RouteTable;

namespace ProductDetailsRoutes {
inline const QString productDetails = QStringLiteral("ProductDetails");
// Overlays of the product page, opened by route so that the cart controller can close
// exactly the one that sent a request.
inline const QString cartBottomSheet = QStringLiteral("CartBottomSheet");
inline const QString chooseShippingMethod = QStringLiteral("ChooseShippingMethodDialog");
// The whole of a product's description.
inline const QString specification = QStringLiteral("SpecificationScreen");
// The product's pictures full screen.
inline const QString productImage = QStringLiteral("ProductImageScreen");
// A digital product's sample file in a dialog, shown by its kind.
inline const QString previewDialog = QStringLiteral("ProductPreviewDialog");
}

// The preview file's address and stored name ("key"), and the product's name.
struct ProductPreviewArgs
{
    QString path;
    QString name;
    QString key;
};

// Every entry of the record's picture list (an empty address shows the placeholder) and
// the one to start at.
struct ProductImageArgs
{
    QString title;
    QStringList imagePaths;
    int startIndex = 0;
};

struct SpecificationArgs
{
    QString specification;
};

// The cart sheet for the page's record.
struct CartBottomSheetArgs
{
    ProductDetailsModel product;
};

// The shipping method choice of a buy-now answer: the methods offered and the request
// to send again with the chosen one.
struct ChooseShippingMethodArgs
{
    std::vector<ShippingMethodModel> methods;
    CartModelBody body;
    std::vector<ChoiceOptions> choiceOptions;
    std::vector<int> variationIndex;
};

// One product's page: the product by id, its slug for the page's link, and whether a
// notification opened it.
struct ProductDetailsArgs
{
    qint64 productId = 0;
    QString slug;
    bool isFromNotification = false;
};

void registerProductDetailsRoutes(RouteTable &table);

// The product page's views other pages show, made by the product details feature.
namespace ProductDetailsViews {
// The page's loading placeholder.
QWidget *placeholder(QWidget *parent = nullptr);
} // namespace ProductDetailsViews

// What other features ask of the product page.
namespace ProductDetailsFeature {
// Opens the page of the product `productId` (with its slug) by route over `navigator`;
// `navigator` null: the navigator that shows `from`.
void openProduct(const QWidget *from, RouteNavigator *navigator, qint64 productId, const QString &slug);
} // namespace ProductDetailsFeature
