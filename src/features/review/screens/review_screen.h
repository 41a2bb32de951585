#pragma once
#include "common/models/review_model.h"

#include <QWidget>

class CustomAppBar;
class QLabel;
class QVBoxLayout;

// Every review of a product, each on a highlighted box, in a list that scrolls.
class ReviewScreen : public QWidget
{
    Q_OBJECT
public:
    // The list's width at most; wider windows centre it.
    static constexpr int kColumnMaxWidth = 760;

    explicit ReviewScreen(std::vector<ReviewModel> reviews, QWidget *parent = nullptr);

    // A column in `content` at most kColumnMaxWidth wide, centred on wider windows.
    static QVBoxLayout *centredColumn(QWidget *content);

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
