#pragma once
#include "common/models/reviewed_order_line.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CustomButton;
class CustomTextFieldWidget;
class LinkButton;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class ReviewController;

// Writes or changes the customer's review of one order line: stars, a comment, the
// pictures stored with an earlier review and those picked now. The stars, the error
// line and the pictures live in the run's ReviewController; only the comment is kept
// here.
class ReviewDialog : public QWidget
{
    Q_OBJECT
public:
    enum class Opening { loading, loaded, failed };

    ReviewDialog(QString productId, std::function<void()> callback, ReviewedOrderLine line, QString orderType,
                 QString orderId, OrderLinesSource *lines, ReviewController *reviews = nullptr,
                 QWidget *parent = nullptr);

    Opening opening() const { return m_opening; }
    CustomButton *submitButton() const { return m_submit; }
    CustomTextFieldWidget *commentField() const { return m_comment; }
    QLabel *errorLabel() const { return m_error; }
    LinkButton *retryLink() const { return m_retry; }
    QList<QAbstractButton *> starButtons() const { return m_stars; }
    QWidget *storedPictures() const { return m_stored; }

    // The submit button's tap.
    void submit();
    // Loads the earlier review again after a failed opening load.
    void retryOpening();
    void closeDialog();

    // As wide as a form reads well (the window narrows it), as high as its card.
    QSize sizeHint() const override;

Q_SIGNALS:
    void openingFinished();
    void submitFinished(bool success);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> loadEarlierReview();
    QCoro::Task<> send();
    void refresh();
    void rebuildPictures();
    void fitFrame();

    QString m_productId;
    std::function<void()> m_callback;
    QString m_orderType;
    QString m_orderId;
    QPointer<OrderLinesSource> m_lines;
    QPointer<ReviewController> m_reviews;
    Opening m_opening = Opening::loading;
    bool m_reloadingLines = false;
    QList<QAbstractButton *> m_stars;
    QWidget *m_card;
    QWidget *m_closeButton;
    CustomTextFieldWidget *m_comment;
    QWidget *m_stored;
    QHBoxLayout *m_storedRow;
    QHBoxLayout *m_pickedRow;
    QLabel *m_error;
    LinkButton *m_retry;
    CustomButton *m_submit;
};
