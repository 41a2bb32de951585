/*
 * Builds the all-brands page: an app bar with a sort button above a BrandListWidget in its grid
 * form. The page keeps no brands itself; a menu choice goes to the shared BrandController, whose
 * change signal makes the list widget redraw. The constructor needs navigatorKey to have a current
 * context, because it reads the controller from there.
 */
#include "features/brand/screens/brands_view.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/brand/widgets/brand_list_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

BrandsView::BrandsView(QWidget *parent)
    : QWidget(parent), m_brands(navigatorKey.currentContext()->read<BrandController>())
{
    setObjectName(QStringLiteral("BrandsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sortButton = new QToolButton;
    m_sortButton->setObjectName(QStringLiteral("brandSortButton"));
    m_sortButton->setIcon(QIcon(QStringLiteral(":/assets/images/filter.png")));
    m_sortButton->setIconSize(QSize(22, 22));
    m_sortButton->setAutoRaise(true);
    m_sortButton->setCursor(Qt::PointingHandCursor);
    CustomAppBar::Params params;
    params.title = getTranslated("all_brand");
    params.showResetIcon = true;
    // The sort button takes the place the app bar offers for a reset control.
    params.reset = m_sortButton;
    m_appBar = new CustomAppBar(params, this);
    layout->addWidget(m_appBar);
    connect(m_sortButton, &QToolButton::clicked, this, &BrandsView::openSortMenu);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 10);
    m_list = new BrandListWidget(false, this);
    body->addWidget(m_list);
    layout->addLayout(body, 1);
    // Normally a home page has read the brands already; a page opened before that
    // (or after a failed load) would otherwise wait on its placeholder for good.
    if (m_brands->brandList.empty())
        fireAndForget(m_brands->getBrandList(false), "BrandsView");
}

QMenu *BrandsView::sortMenu()
{
    // The menu is rebuilt on each call so that its ticks and texts match the controller and the
    // language of the moment. A pointer from an earlier call is dead after this line.
    delete m_menu;
    m_menu = new QMenu(this);
    QAction *header = m_menu->addAction(getTranslated("sort_by"));
    header->setEnabled(false);
    const struct
    {
        const char *key;
        int type;
        bool checked;
    } entries[] = {{"top_brand", BrandController::topBrand, m_brands->topBrandChecked},
                   {"alphabetically_az", BrandController::alphabeticallyAz, m_brands->azChecked},
                   {"alphabetically_za", BrandController::alphabeticallyZa, m_brands->zaChecked}};
    for (const auto &entry : entries) {
        QAction *action = m_menu->addAction(getTranslated(entry.key));
        action->setCheckable(true);
        action->setChecked(entry.checked);
        // Copied by value, because the action fires after this function has returned and its local
        // entries are gone.
        const int type = entry.type;
        connect(action, &QAction::triggered, this, [this, type] { m_brands->sortBrandLis(type); });
    }
    return m_menu;
}

void BrandsView::openSortMenu()
{
    QMenu *menu = sortMenu();
    // The offset counts from the button's top edge, not its bottom. popup returns at once, so the
    // menu has to outlive this call, which m_menu and its parent see to.
    menu->popup(m_sortButton->mapToGlobal(QPoint(0, kMenuOffset)));
}

void BrandsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the title needs new text here, since the sort menu is translated whenever it is built.
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("all_brand"));
}

#include "moc_brands_view.cpp"
