#pragma once
#include "features/review/domain/models/review_model.h"

#include <QWidget>

class CustomAppBar;
class QLabel;

// Every review of a product, each on a highlighted box, in a list that scrolls.
class ReviewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewScreen(std::vector<ReviewModel> reviews, QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    QLabel *countLabel() const { return m_count; }
    QList<QWidget *> reviewBoxes() const { return m_boxes; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    CustomAppBar *m_appBar;
    QLabel *m_count;
    QList<QWidget *> m_boxes;
};
