/*
 * Shows a product's average rating, the number of its reviews and the first few of them, with a
 * link to the rest. The controller's review list and the product's average function are the only
 * sources: a changed signal from either the controller or the product's notifier leads to refresh,
 * which reads both anew. While there is no list, placeholders fill the review slots. A caller
 * starts the loading through loadReviews; the constructor only draws what is already there.
 */
#include "features/review/widgets/review_section.h"

#include "app_context.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/review_routes.h"
#include "features/review/widgets/review_shimmer.h"
#include "features/review/widgets/review_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Serves as the number of placeholders, the most reviews shown, and the limit above which the link
// appears, so the three stay in step.
constexpr int kShownReviews = 3;
}

ReviewSection::ReviewSection(ReviewedProduct product, ReviewController *reviews, QWidget *parent)
    : QWidget(parent), m_details(product.notifier), m_averageOf(std::move(product.average)), m_reviews(reviews)
{
    setObjectName(QStringLiteral("ReviewSection"));
    if (!m_reviews) {
        RootContext *context = navigatorKey.currentContext();
        if (context && sl.isRegistered<ReviewController>())
            m_reviews = context->read<ReviewController>();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_title = new QLabel(getTranslated("customer_reviews"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);

    m_pill = new QWidget;
    m_pill->setObjectName(QStringLiteral("reviewAveragePill"));
    m_pill->setAttribute(Qt::WA_StyledBackground);
    auto *pill = new QHBoxLayout(m_pill);
    pill->setContentsMargins(14, 6, 14, 6);
    pill->setSpacing(8);
    m_stars = new RatingBar(0, 18);
    m_average = new QLabel;
    m_average->setObjectName(QStringLiteral("reviewAverage"));
    pill->addWidget(m_stars);
    pill->addWidget(m_average);
    layout->addWidget(m_pill, 0, Qt::AlignHCenter);

    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("reviewTotal"));
    m_total->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_total);

    m_slots = new QVBoxLayout;
    m_slots->setSpacing(12);
    layout->addLayout(m_slots);

    m_viewMore = new LinkButton(getTranslated("view_more"));
    m_viewMore->setObjectName(QStringLiteral("reviewViewMore"));
    layout->addWidget(m_viewMore, 0, Qt::AlignHCenter);
    connect(m_viewMore, &QAbstractButton::clicked, this, &ReviewSection::openAllReviews);
    // Given more height than it needs (a tab), the block stays at the top.
    layout->addStretch();

    // The controller and the product's notifier can each be absent; the section then draws itself
    // once and follows whichever is there.
    if (m_reviews)
        connect(m_reviews, &ChangeNotifier::changed, this, &ReviewSection::refresh);
    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &ReviewSection::refresh);
    applyStyle();
    refresh();
}

void ReviewSection::loadReviews(std::optional<qint64> productId)
{
    if (!m_reviews)
        return;
    // The order matters: the previous product's list is dropped first and the section redrawn at
    // once, so its reviews don't stand under the new product during the load. The fetched list
    // arrives later through the controller's changed signal.
    m_reviews->removePrevReview();
    refresh();
    fireAndForget(m_reviews->getReviewList(productId), "Product reviews");
}

double ReviewSection::averageOf(const QString &averageReview)
{
    bool ok = false;
    const double value = averageReview.trimmed().toDouble(&ok);
    // "null", "", "NaN" and the like: no average yet.
    return ok && std::isfinite(value) && value >= 0 ? std::min(value, 5.0) : 0.0;
}

QList<QWidget *> ReviewSection::slotWidgets() const
{
    QList<QWidget *> widgets;
    // Returns what refresh last put in: three placeholders while no list is loaded, otherwise up
    // to three reviews, and an empty list for a product without any.
    for (int i = 0; i < m_slots->count(); ++i)
        if (QWidget *widget = m_slots->itemAt(i)->widget())
            widgets << widget;
    return widgets;
}

void ReviewSection::openAllReviews()
{
    // The list is tested again on the click, because the controller may have dropped it or gone
    // away since the link was shown.
    if (!m_reviews || !m_reviews->reviewList)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ReviewRoutes::reviewScreen, ReviewScreenArgs{*m_reviews->reviewList});
}

void ReviewSection::refresh()
{
    const double average = m_averageOf ? m_averageOf() : 0.0;
    m_stars->setRating(average);
    // Rounded to one decimal for the text only, so 4.26 reads as 4.3 while the stars get the exact
    // value.
    m_average->setText(QString::number(average, 'f', 1) + QLatin1Char(' ') + getTranslated("out_of_5"));
    // An unset list means not loaded and an empty one means no reviews. Both give a total of 0,
    // but only the first brings placeholders.
    const bool loaded = m_reviews && m_reviews->reviewList;
    const int count = loaded ? int(m_reviews->reviewList->size()) : 0;
    m_total->setText(getTranslated("total") + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') +
                     getTranslated("reviews"));

    LayoutItems::clear(m_slots);
    for (int k = 0; k < kShownReviews; ++k) {
        if (!loaded)
            m_slots->addWidget(new ReviewShimmer);
        else if (k < count)
            m_slots->addWidget(new ReviewWidget(m_reviews->reviewList->at(size_t(k))));
    }
    // Three reviews fit without the link; a fourth makes it appear.
    m_viewMore->setVisible(count > kShownReviews);
}

void ReviewSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle may set style sheets on the children only: one set on this widget would send
    // StyleChange back here and never end.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

void ReviewSection::applyStyle()
{
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_average->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_total->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_total->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    // The alpha of 0.08 must travel with the name. HexArgb writes it in front, as "#14" and then
    // the colour, whereas the default form would drop it and paint the pill in full primary.
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(0.08f);
    m_pill->setStyleSheet(
        QStringLiteral("#reviewAveragePill { background: %1; border-radius: 16px; }").arg(tint.name(QColor::HexArgb)));
}

#include "moc_review_section.cpp"
