#pragma once
#include "features/home/domain/services/home_load.h"
#include "features/home/screens/home_page_frame.h"
#include "helper/custom_delegate.h"

// The home tab in the Fashion layout, centred: promotional banners between the
// sections, the most-searched and most-demanded products, shop again, other stores and
// an all-products block whose type is chosen with chips. Its load fills every list the layout shows: the
// dashboard runs it once at start-up (reload false, the first batch's four lists left
// out) and the page's refresh runs it with reload.
class FashionThemeHomePage final : public HomePageFrame
{
    Q_OBJECT
public:
    explicit FashionThemeHomePage(QWidget *parent = nullptr);

    static QCoro::Task<HomeLoadResult> loadData(bool reload, bool firstScreenStarted = false);
};

// The Fashion home's pinned search header: always the homes' 70 high, so only a new child
// rebuilds it.
class FashionHomeSliverDelegate final : public SliverDelegate
{
    Q_OBJECT
public:
    FashionHomeSliverDelegate(QWidget *child, double height, QWidget *parent = nullptr)
        : SliverDelegate(child, qRound(height), parent)
    {
    }
    bool shouldRebuild(const SliverDelegate &oldDelegate) const override;
};
