#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The search box above a shop's products: the search key loads page 1 of the shop's
// products with the trimmed text (also an empty one), the search button the same when
// there is text ("enter_somethings" otherwise), and the clear icon, shown while there
// is text, empties the box and loads page 1 without a search.
class SearchWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    SearchWidget(const QString &hintText, qint64 shopSellerId, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QToolButton *searchButton() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; }

    void submit();
    void searchTapped();
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void load(const QString &search);

    qint64 m_sellerId;
    QLineEdit *m_field;
    QToolButton *m_clear;
    QToolButton *m_search;
};
