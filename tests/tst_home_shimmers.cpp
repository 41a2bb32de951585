/*
 * Shows the loading placeholders of the home and of some other pages in a real window and checks
 * the geometry and carousel options they report, without any backend. Most tests create one
 * placeholder, hand it to a Host that owns and shows it, wait until it is exposed and laid out,
 * and then compare its rectangles. The last group runs the same checks over a table of factories,
 * to cover what the placeholders have in common: a single moving band, and standing still while
 * hidden. Animations are forced on for the whole class, since the moving band depends on that
 * setting; the one test that turns them off puts them back on.
 */
#include "test_env.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/flash_deal_shimmer.h"
#include "features/home/shimmers/order_again_shimmer.h"
#include "common/shimmer/order_details_shimmer.h"
#include "common/shimmer/recommended_product_shimmer.h"
#include "common/shimmer/top_store_shimmer.h"
#include "common/shimmer/transaction_shimmer.h"
#include "common/shimmer/wallet_bonus_list_shimmer.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "features/product_details/widgets/product_details_shimmer.h"

#include <QSignalSpy>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A window of `width` holding `content` across it, as a home section stands.
struct Host
{
    QWidget window;
    // The layout makes the content a child of the window, so it is deleted with the Host. Only a
    // vertical alignment is given: the content still takes the full width but keeps the height it
    // asks for.
    explicit Host(QWidget *content, int width = 400, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        window.setLayoutDirection(direction);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content, 0, Qt::AlignTop);
        layout->addStretch();
        window.resize(width, 900);
        window.show();
    }
};

using Factory = std::function<QWidget *()>;

// A card placeholder of a carousel: the page nearest the centre.
template<typename Card>
Card *centreCard(CarouselWidget *carousel)
{
    // Gives null if the current page is not a Card, so callers check the result before they use
    // it.
    return qobject_cast<Card *>(carousel->pageWidget(carousel->currentPage()));
}

} // namespace

// QTest stores table values as QVariant, which needs the type declared. The macro has to stand at
// global scope and before the first use as a column, which is why the unnamed namespace is closed
// here and opened again below.
Q_DECLARE_METATYPE(Factory)

namespace {

// The nine placeholders, one row each.
void everyPlaceholder()
{
    // The rows hold functions and not widgets, because QTest fills the table before it runs the
    // rows; each run then makes a fresh widget for its own window to own. The lambdas are wrapped
    // in Factory so that the stored value has exactly the column's type.
    QTest::addColumn<Factory>("make");
    QTest::newRow("FindWhatYouNeedShimmer") << Factory([] { return new FindWhatYouNeedShimmer; });
    QTest::newRow("FlashDealShimmer") << Factory([] { return new FlashDealShimmer; });
    QTest::newRow("OrderAgainShimmerShimmer") << Factory([] { return new OrderAgainShimmerShimmer; });
    QTest::newRow("TopStoreShimmer") << Factory([] { return new TopStoreShimmer; });
    QTest::newRow("RecommendedProductShimmer") << Factory([] { return new RecommendedProductShimmer; });
    QTest::newRow("ProductDetailsShimmer") << Factory([] { return new ProductDetailsShimmer; });
    QTest::newRow("OrderDetailsShimmer") << Factory([] { return new OrderDetailsShimmer; });
    QTest::newRow("TransactionShimmer") << Factory([] { return new TransactionShimmer; });
    QTest::newRow("WalletBonusListShimmer") << Factory([] { return new WalletBonusListShimmer; });
}

} // namespace

class TestHomeShimmers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Forced on so that the results don't depend on the settings of the system the tests run on.
    // The empty value in cleanupTestCase() gives up the override again.
    void initTestCase() { WidgetStyle::setAnimationsEnabledForTesting(true); }
    void cleanupTestCase() { WidgetStyle::setAnimationsEnabledForTesting(std::nullopt); }

    // ---- Find what you need

    void findWhatYouNeedIsATurningCarouselOfTwoCards()
    {
        auto *shimmer = new FindWhatYouNeedShimmer;
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        const CarouselOptions &options = shimmer->carousel()->options();
        // These are the placeholder's own options: its pages take 0.7 of the width and wrap
        // around, unlike the carousel that later shows the real tiles, which uses 0.8 and has an
        // end.
        QCOMPARE(shimmer->carousel()->count(), 2);
        QCOMPARE(options.viewportFraction, 0.7);
        QVERIFY(options.enableInfiniteScroll);
        QVERIFY(options.enlargeCenterPage);
        QCOMPARE(options.enlargeFactor, 0.1);
        QVERIFY(options.autoPlay);
        QCOMPARE(options.autoPlayInterval.count(), 4000);
        // Three tenths of its width high.
        QTRY_COMPARE(shimmer->width(), 400);
        // A page is 0.7 of 400, so 280 wide, and 3/7 of that is 120 high. The height follows from
        // the width, so the width is awaited first.
        QCOMPARE(shimmer->height(), 120);
        QVERIFY(shimmer->carousel()->isAutoPlayRunning());
    }

    void findWhatYouNeedCardHoldsThreeSquaresAndAnArrow_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void findWhatYouNeedCardHoldsThreeSquaresAndAnArrow()
    {
        QFETCH(Qt::LayoutDirection, direction);
        auto *shimmer = new FindWhatYouNeedShimmer;
        Host host(shimmer, 400, direction);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        auto *card = qobject_cast<FindWhatYouNeedShimmerCard *>(shimmer->carousel()->pageWidget(0));
        QVERIFY(card);
        // The order of the boxes is fixed and the checks rely on it: 0 and 1 are the bars above
        // the row, 2 to 4 the squares, 5 the arrow and 6 the bar below.
        const QList<QRectF> boxes = card->boxes();
        QCOMPARE(boxes.size(), 7);
        for (int i = 2; i <= 4; ++i)
            QCOMPARE(boxes[i].size(), QSizeF(40, 40));
        // The squares run in the reading direction and the arrow ends the row.
        const qreal sign = direction == Qt::LeftToRight ? 1 : -1;
        // The sign lets one comparison serve both directions. Right to left, with centres at 200
        // and then 150, the difference of -50 times -1 is again above 0.
        QVERIFY(sign * (boxes[3].center().x() - boxes[2].center().x()) > 0);
        QVERIFY(sign * (boxes[5].center().x() - boxes[4].center().x()) > 0);
        // Long, short, then the shorter bar below the row.
        QVERIFY(boxes[0].width() > boxes[1].width());
        QVERIFY(boxes[1].width() > boxes[6].width());
        QVERIFY(boxes[6].top() >= boxes[2].bottom());
        for (const QRectF &box : boxes)
            QVERIFY(card->cardRect().contains(box));
    }

    void findWhatYouNeedTurnsEveryGivenInterval()
    {
        // The short interval makes the test quick; the usual one is 4 seconds. A turn that happens
        // before the spy is attached does no harm, because the carousel wraps and keeps turning.
        auto *shimmer = new FindWhatYouNeedShimmer(nullptr, 20ms);
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QSignalSpy turned(shimmer->carousel(), &CarouselWidget::pageChanged);
        QVERIFY(turned.wait());
        // The signal's second argument is the reason for the change. It must be the timer, not a
        // drag or a jump from code.
        QCOMPARE(turned.first().at(1).value<CarouselPageChangedReason>(), CarouselPageChangedReason::timed);
    }

    void findWhatYouNeedKeepsAPhoneCardOnADesktop()
    {
        auto *shimmer = new FindWhatYouNeedShimmer;
        Host host(shimmer, 1280);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), 1280);
        // The page is held at 440 pixels, so its share of the width shrinks: 440 of 1280 is
        // 0.34375 in place of the usual 0.7.
        QCOMPARE(shimmer->carousel()->options().viewportFraction, 440.0 / 1280);
        // The card's shape stays: 440 wide, 3/7 of that high.
        QCOMPARE(shimmer->height(), qRound(440 / (10.0 / 3.0 * 0.7)));
    }

    // ---- Flash deal

    void flashDealFollowsTheWidthClass_data()
    {
        // Each row gives a window width with the sizes expected there: the countdown's height, the
        // side of its squares, the height of the thin bar, the page's share of the width and the
        // height of the picture in a card.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("countdown");
        QTest::addColumn<int>("square");
        QTest::addColumn<int>("thin");
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<int>("image");
        QTest::newRow("phone") << 400 << 70 << 50 << 10 << 0.7 << 120;
        QTest::newRow("tablet") << 800 << 100 << 70 << 30 << 0.5 << 300;
    }

    void flashDealFollowsTheWidthClass()
    {
        QFETCH(int, width);
        QFETCH(int, countdown);
        QFETCH(int, square);
        QFETCH(int, thin);
        QFETCH(qreal, fraction);
        QFETCH(int, image);
        auto *shimmer = new FlashDealShimmer;
        Host host(shimmer, width);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), width);
        QCOMPARE(shimmer->countdownRect().height(), qreal(countdown));
        const QList<QRectF> boxes = shimmer->countdownBoxes();
        QCOMPARE(boxes.size(), 6);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(boxes[i].size(), QSizeF(square, square));
        // The two end boxes stretch over what the squares leave.
        QCOMPARE(boxes[0].width(), boxes[5].width());
        // The four squares take 200 of the phone's 400 pixels and 280 of the tablet's 800. The
        // equal end boxes share what is left after the gaps, and each must still be wider than a
        // square.
        QVERIFY(boxes[0].width() > square);
        QCOMPARE(shimmer->thinBarRect().height(), qreal(thin));
        const CarouselOptions &options = shimmer->carousel()->options();
        QCOMPARE(shimmer->carousel()->count(), 2);
        QCOMPARE(options.viewportFraction, fraction);
        QCOMPARE(options.enlargeFactor, 0.4);
        QVERIFY(options.enlargeCenterPage);
        QVERIFY(!options.autoPlay);
        // The carousel is as high as 9/16 of the width: 225 at 400 and 450 at 800.
        QCOMPARE(shimmer->carousel()->height(), qRound(width * 9.0 / 16.0));
        // The layout must have given the placeholder just the height it asks for at this width, so
        // nothing is cut off or stretched.
        QCOMPARE(shimmer->height(), shimmer->heightForWidth(width));
        auto *card = centreCard<FlashDealShimmerCard>(shimmer->carousel());
        QVERIFY(card);
        QCOMPARE(card->imageRect().height(), qreal(image));
        QCOMPARE(card->bars().size(), 3);
        QVERIFY(card->starRect().top() >= card->imageRect().bottom());
    }

    void flashDealCardsCannotBeTurnedByHand()
    {
        auto *shimmer = new FlashDealShimmer;
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        CarouselWidget *carousel = shimmer->carousel();
        // The carousel's centre is only of use once it has been laid out; at this width it ends up
        // 225 high.
        QTRY_VERIFY(carousel->height() > 100);
        const QPoint start = carousel->mapTo(&host.window, carousel->rect().center());
        // The drag covers 150 pixels, more than half of a page that is 0.7 of 400, so 280 wide. A
        // carousel that followed the mouse would clearly have moved.
        QTest::mousePress(&host.window, Qt::LeftButton, {}, start);
        QTest::mouseMove(&host.window, start - QPoint(150, 0));
        QTest::mouseRelease(&host.window, Qt::LeftButton, {}, start - QPoint(150, 0));
        // Exactly 0: the pages must not have shifted even in part, and no animation may be
        // bringing them back.
        QCOMPARE(carousel->position(), 0.0);
        QVERIFY(!carousel->isAnimating());
        // Nor can the keys reach it.
        QCOMPARE(carousel->focusPolicy(), Qt::NoFocus);
    }

    // ---- Aster home panels

    void orderAgainIsTwoCardsAcross()
    {
        auto *shimmer = new OrderAgainShimmerShimmer;
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), 400);
        // The height does not come from the width here, so it is compared with the size hint.
        QCOMPARE(shimmer->height(), shimmer->sizeHint().height());
        for (int card = 0; card < 2; ++card) {
            // Each card spans the window but for at most 4 pixels in all. The two stand one below
            // the other, as the check after the loop shows, and not side by side.
            QVERIFY(shimmer->cardRect(card).width() >= 396);
            // Boxes 2 to 4 are the squares and box 7 is the last, a block of 90 by 30. Each box
            // has to lie within its own card.
            const QList<QRectF> boxes = shimmer->boxes(card);
            QCOMPARE(boxes.size(), 8);
            for (int i = 2; i <= 4; ++i)
                QCOMPARE(boxes[i].size(), QSizeF(50, 50));
            QCOMPARE(boxes[7].size(), QSizeF(90, 30));
            for (const QRectF &box : boxes)
                QVERIFY(shimmer->cardRect(card).contains(box));
        }
        QVERIFY(shimmer->cardRect(1).top() > shimmer->cardRect(0).bottom());
        QVERIFY(shimmer->cardRect(1).bottom() <= shimmer->height());
    }

    void topStoresAreTwoCardsFromTheReadingStart_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void topStoresAreTwoCardsFromTheReadingStart()
    {
        QFETCH(Qt::LayoutDirection, direction);
        auto *shimmer = new TopStoreShimmer;
        Host host(shimmer, 600, direction);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), 600);
        QCOMPARE(shimmer->height(), 150);
        const bool rtl = direction == Qt::RightToLeft;
        for (int card = 0; card < 2; ++card) {
            QCOMPARE(shimmer->cardRect(card).width(), 240.0);
            QCOMPARE(shimmer->bannerRect(card).height(), 60.0);
            // The round logo stands 30 into the banner.
            QCOMPARE(shimmer->logoRect(card).size(), QSizeF(50, 50));
            // The logo is 50 high and starts 30 above the banner's lower edge, so the remaining 20
            // hang below it.
            QCOMPARE(shimmer->logoRect(card).top(), shimmer->bannerRect(card).bottom() - 30);
            const QList<QRectF> bars = shimmer->bars(card);
            QCOMPARE(bars.size(), 3);
            QCOMPARE(bars[1].width(), 60.0);
            QCOMPARE(bars[2].width(), 60.0);
        }
        const qreal first = shimmer->cardRect(0).center().x();
        const qreal second = shimmer->cardRect(1).center().x();
        QVERIFY(rtl ? first > second : first < second);
        // The first card must begin within 10 pixels of the reading start: left of 10 or, right to
        // left, with its right edge beyond 590 of the 600.
        QVERIFY(rtl ? shimmer->cardRect(0).right() > 590 : shimmer->cardRect(0).left() < 10);
    }

    void dealOfTheDayCard_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void dealOfTheDayCard()
    {
        QFETCH(Qt::LayoutDirection, direction);
        auto *shimmer = new RecommendedProductShimmer;
        Host host(shimmer, 400, direction);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), 400);
        QCOMPARE(shimmer->height(), 180);
        QCOMPARE(shimmer->pictureRect().size(), QSizeF(140, 70));
        // The picture at the reading start, the text beside it.
        const bool rtl = direction == Qt::RightToLeft;
        const QList<QRectF> bars = shimmer->bars();
        QCOMPARE(bars.size(), 5);
        for (const QRectF &bar : bars)
            QVERIFY(rtl ? bar.right() <= shimmer->pictureRect().left() : bar.left() >= shimmer->pictureRect().right());
        QCOMPARE(bars.last().height(), 35.0);
    }

    // ---- Pages of other parts

    void orderDetailsBlocks()
    {
        // The boxes are read by index: 0 and 1 are the blocks at 30 and 300 high, 2 is the square,
        // and 6 to 10 are as wide as the first.
        auto *shimmer = new OrderDetailsShimmer;
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), 400);
        const QList<QRectF> boxes = shimmer->boxes();
        QCOMPARE(boxes.size(), 11);
        QCOMPARE(boxes[0].height(), 30.0);
        QCOMPARE(boxes[1].height(), 300.0);
        QCOMPARE(boxes[2].size(), QSizeF(100, 100));
        for (int i = 6; i <= 10; ++i)
            QCOMPARE(boxes[i].width(), boxes[0].width());
        QCOMPARE(boxes[10].height(), 40.0);
        // The last box has to end within the widget, so its height really covers everything it
        // paints.
        QVERIFY(boxes[10].bottom() <= shimmer->height());
    }

    void transactionsAreTwentyRows()
    {
        auto *shimmer = new TransactionShimmer;
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_COMPARE(shimmer->width(), 400);
        QCOMPARE(shimmer->height(), 20 * TransactionShimmer::kRowHeight);
        // The first and the last row are enough to see that the geometry holds from one end to the
        // other; with 20 rows the last index is 19.
        for (int row : {0, 19}) {
            QCOMPARE(shimmer->avatarRect(row).width(), shimmer->avatarRect(row).height());
            QCOMPARE(shimmer->bars(row).last().size(), QSizeF(120, 15));
            QCOMPARE(shimmer->dividerRect(row).height(), 1.0);
        }
        QVERIFY(shimmer->dividerRect(19).bottom() <= shimmer->height());
    }

    void walletBonusesTurnEveryGivenInterval()
    {
        auto *shimmer = new WalletBonusListShimmer(nullptr, 20ms);
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        const CarouselOptions &options = shimmer->carousel()->options();
        QCOMPARE(shimmer->carousel()->count(), 2);
        QCOMPARE(options.viewportFraction, 0.95);
        QCOMPARE(options.enlargeFactor, 0.1);
        QVERIFY(options.enableInfiniteScroll);
        QTRY_COMPARE(shimmer->width(), 400);
        QCOMPARE(shimmer->height(), qRound(400 * 9.0 / 16.0));
        // Turning every 20 ms, the carousel may be on either of its two pages by now. The helper
        // asks for the current one, and the check doesn't depend on which it is.
        auto *card = centreCard<WalletBonusShimmerCard>(shimmer->carousel());
        QVERIFY(card);
        QCOMPARE(card->bars().size(), 9);
        QSignalSpy turned(shimmer->carousel(), &CarouselWidget::pageChanged);
        QVERIFY(turned.wait());
        QCOMPARE(turned.first().at(1).value<CarouselPageChangedReason>(), CarouselPageChangedReason::timed);
    }

    // ---- What every placeholder shares

    // One band moves over all of a placeholder's boxes, carousel pages included.
    void onePlaceholderMovesOneBand_data() { everyPlaceholder(); }
    void onePlaceholderMovesOneBand()
    {
        QFETCH(Factory, make);
        QWidget *shimmer = make();
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        const QList<ShimmerBand *> bands = shimmer->findChildren<ShimmerBand *>();
        // A carousel's pages must not bring bands of their own, or the light would run over each
        // card separately. The loop below asks from every child widget and has to arrive at this
        // same band.
        QCOMPARE(bands.size(), 1);
        QCOMPARE(bands.first()->host(), shimmer);
        QVERIFY(shimmer->findChildren<ShimmerWidget *>().isEmpty());
        QVERIFY(bands.first()->isAnimating());
        for (QWidget *child : shimmer->findChildren<QWidget *>())
            QCOMPARE(ShimmerBand::of(child), bands.first());
        // isAnimating() alone would not show that anything moves, so the count of frames must also
        // grow.
        const int before = bands.first()->frames();
        QTRY_VERIFY(bands.first()->frames() > before);
    }

    // Hidden itself, or with what holds it: no band moving, no page turning.
    void aHiddenPlaceholderStandsStill_data() { everyPlaceholder(); }
    void aHiddenPlaceholderStandsStill()
    {
        QFETCH(Factory, make);
        // The extra holder gives three levels to hide: the placeholder itself, the widget around
        // it and the whole window. Hiding a parent leaves the placeholder's own visibility setting
        // alone, so it has to react to the hide event Qt passes down.
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        QWidget *shimmer = make();
        column->addWidget(shimmer);
        Host host(holder);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        ShimmerBand *band = ShimmerBand::of(shimmer);
        QVERIFY(band && band->isAnimating());
        // Without a carousel the loop finds nothing and the result is false, so the same check
        // fits placeholders with and without one.
        const auto carouselsTurn = [shimmer] {
            for (CarouselWidget *carousel : shimmer->findChildren<CarouselWidget *>())
                if (carousel->isAutoPlayRunning() || carousel->isAnimating())
                    return true;
            return false;
        };
        shimmer->hide();
        QVERIFY(!band->isAnimating());
        QVERIFY(!carouselsTurn());
        shimmer->show();
        // Only the band is checked after showing. The carousels are left out, since not every
        // placeholder has one that turns by itself; the flash deal's does not.
        QVERIFY(band->isAnimating());
        holder->hide();
        QVERIFY(!band->isAnimating());
        QVERIFY(!carouselsTurn());
        holder->show();
        QVERIFY(band->isAnimating());
        host.window.hide();
        QVERIFY(!band->isAnimating());
        QVERIFY(!carouselsTurn());
    }

    // A system that asks for fewer animations gets still placeholders.
    void noBandWithoutAnimations()
    {
        // Set before the placeholder is created and shown, so that no band gets started under the
        // old setting.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        auto *shimmer = new FindWhatYouNeedShimmer;
        Host host(shimmer);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QVERIFY(!shimmer->band()->isAnimating());
        // Back to forced on, as the class expects, and not to the empty value; cleanupTestCase()
        // does that at the end.
        WidgetStyle::setAnimationsEnabledForTesting(true);
    }
};

QORVEL_TEST_MAIN(TestHomeShimmers)
#include "tst_home_shimmers.moc"
