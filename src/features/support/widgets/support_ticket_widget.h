#pragma once
#include "common/basewidget/swipe_reveal.h"
#include "features/support/domain/models/support_ticket_model.h"

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

// One ticket in the list: its category, status, subject, priority and time in a framed
// card. The card slides towards the start side to show the close pane at its end (a
// drag of the mouse, the wheel turned sideways, or the hover button); the context menu
// offers the same close. A closed ticket's pane is a sliver without an action; a
// ticket without an id neither opens nor closes.
class SupportTicketWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit SupportTicketWidget(const SupportTicketModel &ticket, QWidget *parent = nullptr);

    const SupportTicketModel &ticket() const { return m_ticket; }

    // The asset picture of a ticket's type.
    static QString iconFor(const std::optional<QString> &type);
    // The translation key of the status badge.
    static QString statusKey(const std::optional<QString> &status);
    static QColor statusColor(const std::optional<QString> &status, const QWidget *widget);
    // The colour of the priority, by its exact value.
    static QColor priorityColor(const std::optional<QString> &priority, const QWidget *widget);
    // The creation time as the row shows it; empty when it cannot be read.
    static QString timeText(const std::optional<QString> &createdAt);

    bool offersClose() const;
    bool opens() const { return m_ticket.id.has_value(); }
    // How wide the pane at the end is: a quarter of the row, or a sliver without action.
    int paneWidth() const;
    // How far the card has slid (0: closed, paneWidth(): open).
    int reveal() const { return m_swipe.reveal(); }
    bool isPaneOpen() const { return m_swipe.isOpen(); }
    void openPane();
    void closePane();

    // The parts, for tests.
    QWidget *card() const { return m_card; }
    QToolButton *closeAction() const { return m_closeAction; }
    QToolButton *hoverButton() const { return m_hoverButton; }
    QLabel *iconLabel() const { return m_icon; }
    QLabel *typeLabel() const { return m_type; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *topicLabel() const { return m_topic; }
    QLabel *subjectLabel() const { return m_subject; }
    QLabel *priorityLabel() const { return m_priority; }
    QLabel *timeLabel() const { return m_time; }
    QString iconPath() const { return m_iconPath; }
    // The context menu's actions (none for a ticket that cannot be closed).
    QMenu *makeContextMenu();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void openRequested();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeParts();
    void activateClose();
    void retranslate();
    void applyStyle();

    SupportTicketModel m_ticket;
    QString m_iconPath;
    QWidget *m_card;
    QWidget *m_pane;
    QToolButton *m_closeAction = nullptr;
    QToolButton *m_hoverButton = nullptr;
    QLabel *m_icon;
    QLabel *m_type;
    QLabel *m_status;
    QLabel *m_topic;
    QLabel *m_subject;
    QLabel *m_priorityTitle;
    QLabel *m_priority;
    QLabel *m_time;
    int m_wheel = 0;
    SwipeReveal m_swipe;
};
