#pragma once
#include <QWidget>
#include <optional>

class CustomImageWidget;
class ElidedLabel;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ShopClosedOverlay;
class ShopController;

// What the shop header shows besides the shop's figures.
// The vacation fields stay raw: whether the shop is on vacation is decided anew at
// every redraw, so a page left open across the vacation's start or end follows it.
struct ShopInfoWidgetParams
{
    std::optional<QString> vacationStartDate;
    std::optional<QString> vacationEndDate;
    std::optional<bool> vacationStatus;
    bool temporaryClose = false;
    QString name;
    qint64 sellerId = 0;
    QString banner;
    QString image;
};

// The top of a shop page: the banner across the page, and over its lower edge a card
// with the logo (darkened with its mark while the shop is closed), the name, the chat
// button and the shop's figures. Seller 0 is the in-house shop, whose pictures come
// from the configuration. Line A is the rating (and the reviews when a minimum order
// is set); line B the minimum order or the reviews, then the products.
class ShopInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    using Params = ShopInfoWidgetParams;

    explicit ShopInfoWidget(Params params, QWidget *parent = nullptr);

    // "avg_rating" as a number with one decimal; absent or not a number: "0.0".
    static QString ratingText(const std::optional<QString> &avgRating);
    static int bannerHeight(const QWidget *context);

    CustomImageWidget *banner() const { return m_banner; }
    CustomImageWidget *logo() const { return m_logo; }
    ShopClosedOverlay *overlay() const { return m_overlay; }
    QLabel *nameLabel() const { return m_name; }
    QToolButton *chatButton() const { return m_chat; }
    // The figures' lines as shown (empty while the header record is absent).
    QString lineA() const;
    QString lineB() const;
    // The round back button over the banner's start corner.
    QToolButton *backButton() const { return m_back; }
    // Applies the availability rule at the current time to the logo's mark.
    void refreshAvailability();

Q_SIGNALS:
    void chatRequested();
    void backRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void redrawFigures();
    void applyStyle();
    void placeBanner();

    Params m_params;
    QVBoxLayout *m_column;
    ShopController *m_shop;
    CustomImageWidget *m_banner;
    QWidget *m_card;
    CustomImageWidget *m_logo;
    ShopClosedOverlay *m_overlay;
    QLabel *m_name;
    QToolButton *m_chat;
    QLabel *m_lineA;
    QLabel *m_lineB;
    QToolButton *m_back;
};
