#pragma once
#include "features/home/domain/services/home_load.h"
#include "features/home/screens/home_page_frame.h"
#include "helper/custom_delegate.h"

// The home tab in the Aster layout: the default home's sections with find what you
// need, the sidebar banner, the top stores, just for you, more stores and the single
// banners between them. Its load fills every list the layout shows: the
// dashboard runs it once at start-up (reload false, the first batch's four lists left
// out) and the page's refresh runs it with reload.
class AsterThemeHomeScreen final : public HomePageFrame
{
    Q_OBJECT
public:
    explicit AsterThemeHomeScreen(QWidget *parent = nullptr);

    static QCoro::Task<HomeLoadResult> loadData(bool reload, bool firstScreenStarted = false);
};

// The Aster home's pinned search header (the wallet's pinned header uses it too): rebuilt
// when the height or the child differ from the delegate it replaces.
class AsterHomeSliverDelegate final : public SliverDelegate
{
    Q_OBJECT
public:
    AsterHomeSliverDelegate(QWidget *child, double height, QWidget *parent = nullptr)
        : SliverDelegate(child, qRound(height), parent)
    {
    }
};
