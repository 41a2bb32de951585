#pragma once
#include <QWidget>

class CustomAppBar;
class NoInternetOrDataScreenWidget;
class ProductShimmer;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SearchProductController;
class SearchProductWidget;
class SearchSuggestion;

// The product search page: the search field on top and, under it, the loading grid,
// the result, the empty result, or (before a search) the history and popular tags.
// Opening it drops the previous result and the filter choices; the sort badge stays.
class SearchScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1120;

    explicit SearchScreen(QWidget *parent = nullptr);

    SearchSuggestion *searchField() const { return m_field; }
    SearchProductWidget *resultView() const { return m_result; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    ProductShimmer *shimmer() const { return m_shimmer; }
    // The history and tags page.
    QWidget *startView() const;
    QWidget *shownView() const;
    QWidget *historyTitleRow() const { return m_historyTitleRow; }
    QPushButton *clearAllButton() const { return m_clearAll; }
    // The chips (their text buttons) and the history chips' remove marks.
    QList<QPushButton *> historyChips() const;
    QList<QPushButton *> historyRemoveMarks() const;
    QList<QPushButton *> tagChips() const;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void drawStartView();
    void applyStyle();
    void placeColumn();

    SearchProductController *m_controller;
    CustomAppBar *m_appBar;
    QWidget *m_body;
    QWidget *m_column;
    SearchSuggestion *m_field;
    QStackedWidget *m_stack;
    QScrollArea *m_shimmerArea;
    ProductShimmer *m_shimmer;
    SearchProductWidget *m_result;
    NoInternetOrDataScreenWidget *m_empty;
    QScrollArea *m_startArea;
    QWidget *m_historyTitleRow;
    QLabel *m_historyTitle;
    QPushButton *m_clearAll;
    QWidget *m_historyChips;
    QLabel *m_tagTitle;
    QWidget *m_tagChips;
    QStringList m_shownHistory;
};
