#pragma once
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class QFocusEvent;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QListView;
class QStandardItemModel;
class QWidget;

// The rows of a drop-down of suggestions under a field: each row a name and its position
// in the list the names were drawn from. The list takes no focus (the field keeps it);
// the field's arrow keys move the highlighted row round, Escape closes.
class SuggestionRows final : public QObject
{
public:
    SuggestionRows(const QString &objectName, QWidget *popup);

    QListView *view() const { return m_view; }
    int count() const;
    QStringList names() const;
    QList<int> positions() const;
    QString nameAt(int row) const;
    int positionAt(int row) const;
    // The rows become these names at these positions; the rows stay (and keep their
    // highlight) when nothing changed.
    void show(const QList<int> &positions, const QStringList &names);
    void clearHighlight();

    enum class Key { other, moved, closes };
    // What a key pressed in the field means to the shown rows: Up and Down move the
    // highlight round them, Escape closes the drop-down.
    Key handleKey(const QKeyEvent *key);
    // The field lost its focus for good (to another place in the window, not to another
    // window or a popup): the drop-down goes.
    static bool leavesForGood(const QFocusEvent *event);
    // An event of the field, while the drop-down is `shown` or not: the arrow keys move the
    // highlight and Escape stops the offer and hides it (the key is taken: true); a focus
    // lost for good stops the offer at once and hides the drop-down once the focus has
    // settled elsewhere.
    bool takeFieldEvent(QLineEdit *field, QEvent *event, bool shown, const std::function<void()> &stopOffering,
                        const std::function<void()> &hide);

private:
    QListView *m_view;
    QStandardItemModel *m_model;
};
