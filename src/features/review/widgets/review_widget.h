#pragma once
#include "common/models/review_model.h"

#include <QWidget>

class CustomImageWidget;
class ExpandableTextWidget;
class QLabel;

// One review: the reviewer with the date and stars, the comment, the pictures, and the
// seller's answer under a dashed connector.
class ReviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewWidget(const ReviewModel &review, QWidget *parent = nullptr);

    QString reviewerName() const;
    QLabel *nameLabel() const { return m_name; }
    // None when the review carries no date / rating / answer date.
    QLabel *dateLabel() const { return m_date; }
    QLabel *ratingLabel() const { return m_rating; }
    QLabel *replyDateLabel() const { return m_replyDate; }
    CustomImageWidget *avatar() const { return m_avatar; }
    ExpandableTextWidget *comment() const { return m_comment; }
    QWidget *pictureRow() const { return m_pictures; }
    QWidget *replyBox() const { return m_reply; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    ReviewModel m_review;
    CustomImageWidget *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_rating = nullptr;
    QLabel *m_replyDate = nullptr;
    QLabel *m_replyTitle = nullptr;
    ExpandableTextWidget *m_comment = nullptr;
    QWidget *m_pictures = nullptr;
    QWidget *m_reply = nullptr;
};
