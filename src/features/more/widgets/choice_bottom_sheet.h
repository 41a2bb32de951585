#pragma once
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CustomButton;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

// The layout the settings' two sheets share: a card with rounded top corners, a drag
// handle, a title, a line that explains, the list of choices, and "select". A tap on a
// row only marks it; nothing is applied until "select".
class ChoiceBottomSheet : public QWidget
{
    Q_OBJECT
public:
    struct Choice
    {
        // Index of the entry in its source list (rows that are not offered are left out).
        int index;
        QString name;
        // The view before the name (a flag, a symbol); owned by the row.
        QWidget *leading;
    };

    std::optional<int> selectedIndex() const { return m_selected; }
    void selectIndex(int index);
    const QList<QAbstractButton *> &rows() const { return m_rows; }
    QAbstractButton *rowFor(int index) const;
    CustomButton *selectButton() const { return m_select; }

protected:
    ChoiceBottomSheet(const char *titleKey, const char *lineKey, QWidget *parent = nullptr);

    void setChoices(const QList<Choice> &choices);
    void setSelected(std::optional<int> index) { m_selected = index; }
    // What "select" applies; called only with a selected entry.
    virtual void apply(int index) = 0;
    // Called when the marked row changes (the leading views may follow it).
    virtual void selectionChanged() {}
    void closeSheet();
    void paintEvent(QPaintEvent *event) override;

private:
    void redrawRows();

    std::optional<int> m_selected;
    QLabel *m_title;
    QLabel *m_line;
    QVBoxLayout *m_list;
    QList<QAbstractButton *> m_rows;
    CustomButton *m_select;
    QWidget *m_scroll;
};
