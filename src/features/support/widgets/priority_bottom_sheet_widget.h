#pragma once
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;
class SupportTicketController;

// The priorities a new ticket can carry; the chosen one is tinted. A choice closes the
// sheet first, then takes effect.
class PriorityBottomSheetWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit PriorityBottomSheetWidget(SupportTicketController *controller, QWidget *parent = nullptr);

    QList<QPushButton *> entries() const { return m_entries; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void choose(int index);

    QPointer<SupportTicketController> m_controller;
    QVBoxLayout *m_list;
    QList<QPushButton *> m_entries;
};
