#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLineEdit;
class QListView;
class SuggestionRows;

// The search field over one list of a filter sheet (its authors, its publishing houses):
// a framed box 50 high with its hint and, under it while the shopper types, the entries
// whose names hold the typed text, ignoring case, in list order. Picking one hands its
// position in the list on (`picked`); the sheet toggles that entry as a tap on its row
// would.
//
// The sheet hands the names over on every redraw (setCandidates): they replace the ones
// before, so each entry is offered once however often the sheet draws. The drop-down
// stands over the sheet (`host`), under the field, or over it when the sheet has no
// room below.
class FilterSuggestionField final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    FilterSuggestionField(const char *hintKey, QWidget *host, QWidget *parent = nullptr);
    ~FilterSuggestionField() override;

    void setCandidates(const QStringList &names);
    const QStringList &candidates() const { return m_candidates; }
    // Positions in `names` of the names holding `typed`, ignoring case; none for an
    // empty text.
    static QList<int> suggestionsFor(const QStringList &names, const QString &typed);

    QLineEdit *field() const { return m_field; }
    QListView *dropDown() const { return m_list; }
    bool isDropDownShown() const;
    // What the drop-down offers now, and the positions in the list of those entries.
    QStringList shownSuggestions() const;
    QList<int> shownPositions() const;
    // A row of the drop-down chosen (a click, or Enter on the highlighted row).
    void pickRow(int row);

Q_SIGNALS:
    void picked(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshDropDown();
    void placeDropDown();
    void hideDropDown();
    // Some of the field shows in the sheet's scrolling part.
    bool inView() const;
    // The shopper typed, and the text has entries to offer.
    bool offers() const;
    void applyStyle();

    const char *m_hintKey;
    QPointer<QWidget> m_host;
    QFrame *m_box;
    QLineEdit *m_field;
    QPointer<QFrame> m_popup;
    SuggestionRows *m_rows;
    QListView *m_list;
    QStringList m_candidates;
    // The shopper is typing: the drop-down may show.
    bool m_offering = false;
};
