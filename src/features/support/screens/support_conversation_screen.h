#pragma once
#include "features/support/domain/models/support_ticket_model.h"

#include <QPointer>
#include <QWidget>

class CustomAppBar;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SpinnerWidget;
class SupportTicketController;
class SupportTicketReplyWidget;

// One ticket's messages, oldest at the top and opening at the newest, with a composer
// for text and pictures. Only this ticket's messages are shown: until they are in, a
// spinner. The typed text stays until the reply is accepted; while it is on its way
// the field cannot be changed.
class SupportConversationScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit SupportConversationScreen(const SupportTicketModel &ticket, QWidget *parent = nullptr);

    const SupportTicketModel &ticket() const { return m_ticket; }
    CustomAppBar *appBar() const { return m_appBar; }
    bool isShowingSpinner() const;
    QList<SupportTicketReplyWidget *> messages() const;
    QScrollArea *messageArea() const { return m_scroll; }
    QWidget *previewStrip() const { return m_previews; }
    QList<QToolButton *> previewRemoveButtons() const;
    QLineEdit *textField() const { return m_field; }
    QToolButton *attachButton() const { return m_attach; }
    QToolButton *sendButton() const { return m_send; }
    SpinnerWidget *sendingSpinner() const { return m_sending; }

    void send();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void redrawPreviews();
    void scrollToNewest();

    SupportTicketModel m_ticket;
    QPointer<SupportTicketController> m_controller;
    CustomAppBar *m_appBar;
    QStackedWidget *m_area;
    SpinnerWidget *m_loading;
    QScrollArea *m_scroll;
    QWidget *m_messageBox;
    QVBoxLayout *m_messageLayout;
    QWidget *m_previews;
    QHBoxLayout *m_previewRow;
    QLineEdit *m_field;
    QToolButton *m_attach;
    QToolButton *m_send;
    SpinnerWidget *m_sending;
    QStringList m_shownPreviews;
    bool m_hadMessages = false;
};
