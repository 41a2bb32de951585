#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ChangeNotifier;
class LinkButton;
class QLabel;
class QVBoxLayout;
class RatingBar;
class ReviewController;

// The product whose reviews a section shows, as the product page hands it over: who
// tells a change of its record, and the record's "average_review" as a number
// (ReviewSection::averageOf; 0 without a record).
struct ReviewedProduct
{
    ChangeNotifier *notifier = nullptr;
    std::function<double()> average;
};

// The product page's review block: the average with its stars, the number of loaded
// reviews, the first three reviews (placeholders while they load) and a link to all of
// them when there are more. It redraws whenever the review list changes.
class ReviewSection : public QWidget
{
    Q_OBJECT
public:
    // Reads the average from `product` and the reviews from the run's ReviewController;
    // `reviews` replaces that one where given.
    explicit ReviewSection(ReviewedProduct product, ReviewController *reviews = nullptr, QWidget *parent = nullptr);

    // Drops the list shown and loads the reviews of `productId`; the product page calls
    // it when it opens.
    void loadReviews(std::optional<qint64> productId);

    // The details record's "average_review" as a number; 0 when it is none.
    static double averageOf(const QString &averageReview);

    RatingBar *ratingBar() const { return m_stars; }
    QLabel *averageLabel() const { return m_average; }
    QLabel *totalLabel() const { return m_total; }
    LinkButton *viewMoreLink() const { return m_viewMore; }
    // The rows shown: placeholders while loading, else the reviews (at most three).
    QList<QWidget *> slotWidgets() const;
    void openAllReviews();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void applyStyle();

    QPointer<ChangeNotifier> m_details;
    std::function<double()> m_averageOf;
    QPointer<ReviewController> m_reviews;
    QLabel *m_title;
    QWidget *m_pill;
    RatingBar *m_stars;
    QLabel *m_average;
    QLabel *m_total;
    QVBoxLayout *m_slots;
    LinkButton *m_viewMore;
};
