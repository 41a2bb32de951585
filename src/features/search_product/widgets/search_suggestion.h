#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QListView;
class SuggestionRows;
class QToolButton;
class SearchProductController;

// The product search field with its drop-down of product names. The text lives in the
// field; the controller reads it through the field built last. Names are asked for on
// every change the shopper makes; the drop-down offers the names of the last answer
// that hold the text as typed, ignoring case, each with the typed text highlighted.
class QPainter;

class SearchSuggestion final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit SearchSuggestion(QWidget *parent = nullptr);
    // The compare mode: a chosen suggestion goes into the compare list (no entry id)
    // or in place of that entry, and the top sheet holding the field closes.
    SearchSuggestion(bool fromCompare, std::optional<qint64> compareId, QWidget *parent = nullptr);

    bool fromCompare() const { return m_fromCompare; }
    std::optional<qint64> compareId() const { return m_compareId; }
    ~SearchSuggestion() override;

    // Positions in `names` of the names holding `typed` (untrimmed), ignoring case; none
    // for an empty text or before any answer.
    static QList<int> optionPositions(const QStringList &names, bool answered, const QString &typed);
    // Where `typed` occurs in `option`, ignoring case: (start, length) pairs.
    static QList<QPair<int, int>> matches(const QString &option, const QString &typed);
    // Draws `name` on one line in its own direction at `box`'s leading side for the page
    // `direction`, centred in height: the parts that match `typed` in `text` at
    // `matchWeight`, the rest light in `dim`.
    static void paintMatchedName(QPainter *painter, const QRect &box, const QString &name, const QString &typed,
                                 const QColor &text, const QColor &dim, int matchWeight,
                                 Qt::LayoutDirection direction);

    QLineEdit *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QToolButton *searchButton() const { return m_search; }
    QListView *dropDown() const { return m_list; }
    bool isDropDownShown() const;
    // The names the drop-down offers now and their positions in the full list.
    QStringList shownOptions() const;
    QList<int> shownPositions() const;

    // A row of the drop-down chosen (a tap, or Enter on the highlighted row).
    void pickRow(int row);
    // The keyboard's search action (and the search button).
    void submit(bool fromButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onEdited(const QString &text);
    void refreshDropDown();
    void hideDropDown();
    void placeDropDown();
    void applyStyle();
    void retranslate();

    SearchProductController *m_controller;
    QLineEdit *m_field;
    QToolButton *m_clear;
    QToolButton *m_search;
    // The drop-down stands over the window's content, under the field.
    QPointer<QWidget> m_popup;
    SuggestionRows *m_rows;
    QListView *m_list;
    // The shopper is typing: the drop-down may show.
    bool m_offering = false;
    bool m_focusedOnce = false;
    bool m_fromCompare = false;
    std::optional<qint64> m_compareId;
};
