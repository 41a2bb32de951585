/*
 * Shows a spinner until the controller has pages, then a pager with dots, a skip button and an
 * action button. Page turns go round in a loop: the pager reports the new page to the controller,
 * the controller notifies, and refresh sets the dots and buttons from the controller's index. The
 * texts are requested once the event loop runs and again after a language change. Skip, and the
 * action button on the last page, both end in finish, which takes effect once.
 */
#include "features/onboarding/screens/onboarding_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/auth_routes.h"
#include "features/onboarding/controllers/onboarding_controller.h"
#include "features/onboarding/widgets/onboarding_action_button.h"
#include "features/onboarding/widgets/onboarding_page_indicator.h"
#include "features/onboarding/widgets/onboarding_page_view.h"
#include "features/onboarding/widgets/onboarding_pager.h"
#include "features/splash/splash_routes.h"
#include "localization/language_constrants.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kLogoHeight = 44;
constexpr int kColumnMaxWidth = 560;
constexpr int kSideMargin = 20;

// The translation, or the English text when the translation gives nothing.
QString translatedOr(const char *key, const char *fallback)
{
    // A translation of blanks alone counts as nothing too.
    const QString text = getTranslated(key);
    return text.trimmed().isEmpty() ? QString::fromLatin1(fallback) : text;
}

} // namespace

OnBoardingScreen::OnBoardingScreen(QColor indicatorColor, QColor selectedIndicatorColor, QWidget *parent)
    : QWidget(parent), m_indicatorColor(std::move(indicatorColor)),
      m_selectedIndicatorColor(std::move(selectedIndicatorColor))
{
    setObjectName(QStringLiteral("OnBoardingScreen"));
    m_stack = new QStackedLayout(this);

    auto *loading = new QWidget(this);
    auto *loadingLayout = new QVBoxLayout(loading);
    m_spinner = new SpinnerWidget(loading, 36);
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    // Added first and so at index 0; the content, added later, is at index 1. refresh switches
    // between them by these numbers.
    m_stack->addWidget(loading);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("onBoardingContent"));
    auto *column = new QVBoxLayout(m_content);
    // The pager spans the whole width (the page is as wide as the window, and can be
    // swiped anywhere); the rows above and below keep a margin.
    column->setContentsMargins(0, 16, 0, 24);
    column->setSpacing(0);

    // Logo at the reading start, "skip" at the other end.
    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    auto *logo = new CustomAssetImageWidget(QString::fromLatin1(logoPath), {.height = kLogoHeight});
    logo->setObjectName(QStringLiteral("onBoardingLogo"));
    topRow->addWidget(logo, 0, Qt::AlignVCenter);
    topRow->addStretch(1);
    m_skip = new QPushButton;
    m_skip->setObjectName(QStringLiteral("onBoardingSkip"));
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setFlat(true);
    // The row keeps its height when the button goes on the last page.
    QSizePolicy keep = m_skip->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_skip->setSizePolicy(keep);
    connect(m_skip, &QPushButton::clicked, this, &OnBoardingScreen::finish);
    topRow->addWidget(m_skip, 0, Qt::AlignVCenter);
    column->addLayout(topRow);
    column->addSpacing(8);

    m_pager = new OnBoardingPager;
    column->addWidget(m_pager, 1);
    column->addSpacing(16);

    m_dots = new OnBoardingPageIndicator(m_indicatorColor, m_selectedIndicatorColor);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    // The button spans the column, which stays readable on wide windows.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    m_action = new OnBoardingActionButton;
    // On a screen 400 wide the button gets 400 - 2 * 20 = 360; on one 800 wide it stops at 560 and
    // the layout centres it.
    m_action->setMaximumWidth(kColumnMaxWidth);
    connect(m_action, &QAbstractButton::clicked, this, &OnBoardingScreen::onAction);
    buttonRow->addWidget(m_action);
    column->addLayout(buttonRow);

    m_stack->addWidget(m_content);
    // Focus given to the screen as a whole goes to the pager.
    setFocusProxy(m_pager);

    // Without a controller nothing is connected and the screen stays on the spinner. The widgets
    // must all exist by this point, because resetting the index below notifies, and that leads
    // into refresh.
    OnBoardingController *onBoarding = controller();
    if (onBoarding) {
        connect(onBoarding, &ChangeNotifier::changed, this, &OnBoardingScreen::refresh);
        connect(m_pager, &OnBoardingPager::pageChanged, onBoarding, &OnBoardingController::changeSelectIndex);
        // The pages open at the first one; the controller may remember another from before.
        if (onBoarding->selectedIndex != 0)
            onBoarding->changeSelectIndex(0);
    }
    applyStyle();
    retranslate();
    // Pages the controller still holds from before appear at once, without waiting for the load
    // below.
    refresh();

    // After the first frame.
    QTimer::singleShot(0, this, [self = QPointer<OnBoardingScreen>(this)] {
        if (!self)
            return;
        if (OnBoardingController *c = self->controller())
            fireAndForget(c->getOnBoardingList(), "Onboarding pages");
    });
}

OnBoardingController *OnBoardingScreen::controller() const
{
    // Looked up on each call and not stored; it is null while the navigator has no context, so
    // callers have to check.
    auto *context = navigatorKey.currentContext();
    return context ? context->read<OnBoardingController>() : nullptr;
}

bool OnBoardingScreen::isLoading() const
{
    OnBoardingController *c = controller();
    // A missing controller and an empty list both count as loading, the same test by which refresh
    // picks the spinner.
    return !c || c->onBoardingList.isEmpty();
}

bool OnBoardingScreen::isLastPage() const
{
    OnBoardingController *c = controller();
    // With three pages, index 2 is the last one. An empty list has no last page.
    return c && !c->onBoardingList.isEmpty() && c->selectedIndex == c->onBoardingList.size() - 1;
}

// Runs on every notification, whether the list or only the index changed. The pages are rebuilt
// only when their texts differ, so turning a page keeps the existing widgets.
void OnBoardingScreen::refresh()
{
    OnBoardingController *c = controller();
    if (!c || c->onBoardingList.isEmpty()) {
        m_stack->setCurrentIndex(0);
        return;
    }

    QStringList texts;
    for (const OnboardingModel &page : std::as_const(c->onBoardingList))
        texts << page.title << page.description;
    // The new texts are recorded before the pager is touched: the jump below can notify and so
    // enter refresh again, and that inner call must find equal texts or it would rebuild the pages
    // once more.
    if (texts != m_builtFrom) {
        // New texts (another language) keep the page the user is on.
        m_builtFrom = texts;
        // The position carries over only when the number of pages is the same. On index 2 of three
        // pages, three new ones keep 2, while four new ones start again at 0.
        const int keep = m_pager->count() == c->onBoardingList.size() ? m_pager->currentPage() : 0;
        QList<QWidget *> pages;
        for (int i = 0; i < c->onBoardingList.size(); ++i)
            pages.append(new OnBoardingPageView(i, c->onBoardingList[i].title, c->onBoardingList[i].description));
        // Set before the jump, since a refresh entered from there already marks the current dot.
        m_dots->setCount(int(c->onBoardingList.size()));
        m_pager->setPages(pages);
        // Reports the page to the controller when it is not the first, which redraws.
        m_pager->jumpToPage(keep);
    }
    // The index may be left over from a longer list: 2 with only two pages is held to 1. The list
    // is not empty here, so the upper bound is at least 0.
    m_dots->setCurrent(qBound(0, c->selectedIndex, int(c->onBoardingList.size()) - 1));
    m_stack->setCurrentIndex(1);

    const bool last = isLastPage();
    m_skip->setVisible(!last);
    // The action button's text and icon depend on being on the last page, so they are set on page
    // turns too, not just on a language change.
    retranslate();
}

void OnBoardingScreen::retranslate()
{
    m_skip->setText(translatedOr("skip", "Skip"));
    if (isLastPage())
        m_action->setContent(translatedOr("explore", "Explore"), QStringLiteral("check"));
    else
        m_action->setContent(translatedOr("continue_button", "Continue"), QStringLiteral("arrow_forward"));
}

void OnBoardingScreen::applyStyle()
{
    m_spinner->setColor(WidgetStyle::schemePrimary(this));
    const QColor link = WidgetStyle::schemePrimary(this);
    QColor hover = link;
    // 28 of 255, about 11 % of the link colour, as a background for hover and focus.
    hover.setAlpha(28);
    m_skip->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    // The rules select the button by its object name, so a change of that name has to be made here
    // as well.
    m_skip->setStyleSheet(QStringLiteral("QPushButton#onBoardingSkip { background: transparent; color: %1;"
                                         " border: none; border-radius: 8px; padding: 6px 14px; }"
                                         "QPushButton#onBoardingSkip:hover, QPushButton#onBoardingSkip:focus"
                                         " { background: %2; }")
                              .arg(ColorHelper::css(link), ColorHelper::css(hover)));
    update();
}

void OnBoardingScreen::onAction()
{
    if (isLastPage()) {
        finish();
        return;
    }
    // The button changes only after the pager has reported the new page and refresh has run.
    m_pager->nextPage();
}

void OnBoardingScreen::finish()
{
    // A second click, on either button, does nothing once the introduction is finished. With no
    // context the flag stays unset, so a later click can still succeed.
    if (m_finished)
        return;
    auto *context = navigatorKey.currentContext();
    if (!context)
        return;
    m_finished = true;
    SplashFeature::disableIntro();
    // Not awaited: the dashboard opens at once and the id arrives when it arrives.
    fireAndForget(AuthFeature::fetchGuestId(), "Guest id");
    // Kept last: the dashboard becomes the only page, so this screen may not outlast the call.
    StartRoutes::openDashBoardAsOnlyPage(StartRoutes::navigatorFor(this));
}

void OnBoardingScreen::paintEvent(QPaintEvent *)
{
    // The colour is read from the theme on every paint, so the update at the end of applyStyle is
    // enough to follow a new theme.
    QPainter(this).fillRect(rect(), WidgetStyle::theme(this).scaffoldBackgroundColor);
}

void OnBoardingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The arrow keys turn the pages without a click first.
    if (!focusWidget())
        m_pager->setFocus(Qt::OtherFocusReason);
}

void OnBoardingScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    // The buttons change at once. The pages follow when the reload notifies and refresh sees
    // different texts; after finish no reload is started.
    case QEvent::LanguageChange:
        retranslate();
        // The page texts come from the translations too.
        if (OnBoardingController *c = controller(); c && !m_finished)
            fireAndForget(c->getOnBoardingList(), "Onboarding pages");
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // applyStyle sets a style sheet on the skip button only, so the resulting style change
        // goes to the button and does not come back here.
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
        break;
    default:
        break;
    }
}

#include "moc_onboarding_screen.cpp"
