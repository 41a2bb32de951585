#pragma once
#include "common/models/banner_model.h"
#include "features/home/domain/services/home_sources.h"
#include "helper/change_notifier.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QLabel;
class ChangeNotifier;
class QPushButton;
class QToolButton;
class TitleRowWidget;

// A row of a home layout that draws itself from controllers. Each time one of them
// notifies, its look says whether the row shows its loading placeholder, nothing (the
// row and the space that belongs to it go), or its content.
class HomeSectionHolder final : public QWidget
{
    Q_OBJECT
public:
    enum class Look { placeholder, nothing, content };
    Q_ENUM(Look)

    HomeSectionHolder(const QString &name, std::function<Look()> look, QWidget *content, QWidget *placeholder = nullptr,
                      QWidget *parent = nullptr);

    // Redraws when `source` notifies.
    void follow(ChangeNotifier *source);
    Look look() const { return m_shown; }
    QWidget *content() const { return m_content; }
    QWidget *placeholder() const { return m_placeholder; }
    void redraw();

private:
    std::function<Look()> m_look;
    QWidget *m_content;
    QWidget *m_placeholder;
    Look m_shown = Look::nothing;
};

// One single banner place of the run's banners on a home: drawn only while the place
// holds a banner, as high as a part of the home's screen width, with room of its own
// around it.
class HomeSingleBanner final : public QWidget
{
    Q_OBJECT
public:
    using Slot = HomeBannerSlot;

    struct Params
    {
        // The banner's height as a part of the screen width.
        double heightFactor = 0.5;
        int sideInset = 0;
        int spaceAbove = 0;
        int spaceBelow = 0;
        bool squareCorners = false;
    };

    HomeSingleBanner(const QString &name, Slot slot, Params params, QWidget *parent = nullptr);

    // The banner's view (BannerViews::singleBanner).
    QWidget *banner() const { return m_banner; }
    // The banner's height for a screen width.
    int heightFor(int screenWidth) const { return int(screenWidth * m_params.heightFactor); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void fit();

    Slot m_slot;
    Params m_params;
    QPointer<ChangeNotifier> m_banners;
    QWidget *m_banner;
};

// The product-type header of the default and Aster homes: the current type's title
// and, while its list is there, a menu of the four types. A choice switches the
// controller's type, titled with the entry's translated text.
class HomeProductTypeHeader final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEntryHeight = 48;

    // `translateNewArrival`: a title equal to the key "new_arrival" shows translated.
    explicit HomeProductTypeHeader(bool translateNewArrival, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QToolButton *menuButton() const { return m_menuButton; }
    // The menu as it was last built (null before the first opening).
    QMenu *menu() const { return m_menu; }
    // Builds the menu and shows it under the button.
    void openMenu();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    bool m_translateNewArrival;
    const HomeSources::Products &m_products;
    QLabel *m_title;
    QToolButton *m_menuButton;
    QPointer<QMenu> m_menu;
};

// The product-type chips of the Fashion home's all-products block: one per tab of the
// product controller, the chosen one in the primary colour. A tap stores the chip's
// position and the tab's untranslated title key and reloads that type.
class HomeProductTypeChips final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 35;
    static constexpr int kSpacing = 15;

    explicit HomeProductTypeChips(QWidget *parent = nullptr);

    QList<QPushButton *> chips() const { return m_chips; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void restyle();

    const HomeSources::Products &m_products;
    QList<QPushButton *> m_chips;
};

// The rows of the three layouts that draw themselves from one controller each.
namespace HomeSections {

// Aster: the find-what-you-need title over its carousel (150 high, 165 on tablets).
HomeSectionHolder *findWhatYouNeed(QWidget *parent = nullptr);
// Aster: the just-for-you title (its link opens every just-for-you product) over the
// carousel, while the list holds products.
HomeSectionHolder *justForYou(QWidget *parent = nullptr);
// Fashion: the most-searched title (its link opens the list) over the carousel.
HomeSectionHolder *mostSearched(QWidget *parent = nullptr);
// Fashion: the most-demanded block; a tap anywhere opens its product.
HomeSectionHolder *mostDemanded(QWidget *parent = nullptr);
// Fashion: shop again, for a signed-in customer with shops to go back to.
HomeSectionHolder *shopAgain(QWidget *parent = nullptr);
// The sidebar banner, alone.
HomeSingleBanner *sidebarBanner(QWidget *parent = nullptr);
// Aster's order-again place, drawn anew as the sign-in and the order-again page change:
// for a signed-in customer the placeholder until the page is there, then the panel of
// the orders to buy again; for a guest, or without such orders, the sidebar banner.
HomeSectionHolder *orderAgain(QWidget *parent = nullptr);
// The first footer banner on its own, at `heightFactor` of the screen width (none:
// the single banner's default height), with `spaceBelow` that goes with it.
QWidget *firstFooterBanner(std::optional<double> heightFactor, int spaceBelow, QWidget *parent = nullptr);
// The default home's brands, for "brand_setting" "1": the title (its link opens every
// brand) over the strip.
HomeSectionHolder *brands(QWidget *parent = nullptr);
// The Fashion home's all-products block on its tint: title, chips and the grid.
QWidget *allProducts(QAbstractScrollArea *scrollArea, QWidget *parent = nullptr);

} // namespace HomeSections
