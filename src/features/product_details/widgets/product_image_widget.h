#pragma once
#include "common/basewidget/image_fit.h"
#include "features/product_details/domain/models/product_details_model.h"

#include <QPointer>
#include <QWidget>

class CustomImageWidget;
class QAbstractButton;
class PageDots;
class ProductDetailsController;
class QLabel;
class QScrollArea;
class QToolButton;

// The product's pictures on its page: one page per entry of the record's picture list
// (paged by a sideways drag, the arrows or the thumbnails), the page dots and the "n/m"
// counter, the wishlist heart and share at the top end, the discount badge, and the
// thumbnails below. The pager is 360 high on windows from 1100 px wide (the whole
// picture), else 0.8 of the window's width (the picture filling it). A click on the
// picture opens the full-screen gallery unless no entry has an address.
//
// Which picture is "current" for the dots, counter, thumbnails and gallery is the
// controller's image index, which a new page leaves unset until the first page change.
class ProductImageWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1100;
    static constexpr int kWideHeight = 360;
    static constexpr int kThumb = 50;
    static constexpr int kStripHeight = 60;

    ProductImageWidget(const ProductDetailsModel &product, ProductDetailsController *details,
                       QWidget *parent = nullptr);

    // One address per entry of the record's list, an empty one where the backend has none.
    static QStringList imagePaths(const ProductDetailsModel &product);
    static int pagerHeight(int windowWidth) { return windowWidth >= kWideFrom ? kWideHeight : int(0.8 * windowWidth); }
    // Own discount above 0 or any clearance record.
    static bool showsDiscountBadge(const ProductDetailsModel &product);

    int pageCount() const { return int(m_paths.size()); }
    int currentPage() const { return m_page; }
    // A page change: the pager moves and the controller's index follows.
    void showImage(int index);
    // The full-screen gallery, unless no picture has an address.
    bool openGallery();

    QLabel *counter() const { return m_counter; }
    PageDots *dots() const { return m_dots; }
    QLabel *discountBadge() const { return m_badge; }
    QToolButton *shareButton() const { return m_share; }
    // Shown only when the shop's theme is not "default"; filled while the product is in
    // the compare list.
    QToolButton *compareButton() const { return m_compare; }
    bool compareFilled() const { return m_compareFilled; }
    // A customer's tap adds the product to the compare list or takes it out; a guest
    // is asked to sign in.
    void toggleCompare();
    QWidget *heartSlot() const { return m_heartSlot; }
    // A WishlistViews::favouriteButton; none without a product id.
    QAbstractButton *heart() const { return m_heart; }
    QList<QToolButton *> thumbnails() const { return m_thumbs; }
    // Thumbnails whose picture has been asked for (those scrolled into view).
    int loadedThumbnails() const;
    CustomImageWidget *picture() const { return m_picture; }

    // Copies the product's link to the clipboard; before the link has come, nothing.
    void share();

    // A digital product whose preview file has an address shows the preview chip.
    static bool showsPreviewChip(const ProductDetailsModel &product);
    QWidget *previewChip() const { return m_previewChip; }
    // Opens the preview dialog of a sample file; the dialog, or none without a window.
    QWidget *showPreview(const QString &path, const QString &name, const QString &key);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void redrawCompare();
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int windowWidth() const;
    void place();
    void followIndex();
    void loadVisibleThumbnails();

    QPointer<ProductDetailsController> m_details;
    QString m_name;
    QStringList m_paths;
    bool m_allEmpty = true;
    int m_page = 0;
    int m_shownIndex = -2;
    ImageFit m_fit = ImageFit::cover;
    QWidget *m_pager;
    CustomImageWidget *m_picture;
    QLabel *m_counter;
    PageDots *m_dots;
    QLabel *m_badge;
    QToolButton *m_share;
    QToolButton *m_compare;
    bool m_compareFilled = false;
    std::optional<qint64> m_productId;
    QToolButton *m_previous;
    QToolButton *m_next;
    QWidget *m_heartSlot;
    QAbstractButton *m_heart = nullptr;
    QScrollArea *m_strip;
    QList<QToolButton *> m_thumbs;
    QWidget *m_previewChip = nullptr;
    QPointF m_pressAt;
    bool m_pressed = false;
    QPointer<QWidget> m_watchedWindow;
};

// One dot per page, the current one long in the primary colour.
class PageDots final : public QWidget
{
    Q_OBJECT
public:
    explicit PageDots(int count, QWidget *parent = nullptr);
    void setCurrent(int index);
    int current() const { return m_current; }
    int count() const { return m_count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_current = -1;
};
