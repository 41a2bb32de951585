#pragma once
#include <QPointer>
#include <QWidget>
#include <string>

class QVBoxLayout;
class RefundController;
class SpinnerWidget;
struct RefundRequest;

// The log of a line's refund request, oldest change first: beside each change a picture
// box on the primary colour, joined to the next change's by a line (none after the
// last); the change's status, who made it and, when there is one, its note. A spinner
// while the line's details load; the empty picture when the details hold no request.
class ChangeLogWidget final : public QWidget
{
    Q_OBJECT
public:
    ChangeLogWidget(RefundController *controller, qint64 orderLineId, QWidget *parent = nullptr);

    enum class State { loading, entries, empty };
    State state() const { return m_state; }
    // The rows, in order; each row's joining line, or null for the last.
    QList<QWidget *> rows() const { return m_rows; }
    QWidget *joiningLineOf(int row) const;

private:
    void redraw();

    QPointer<RefundController> m_controller;
    qint64 m_lineId;
    QVBoxLayout *m_column;
    State m_state = State::loading;
    QList<QWidget *> m_rows;
    QList<QWidget *> m_lines;
    // What the rows show, to draw them anew only when it changed.
    std::string m_shown;
    bool m_drawn = false;
};
