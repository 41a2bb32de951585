#pragma once
#include "features/support/domain/models/support_reply_model.h"

#include <QWidget>

class QLabel;
class SquareGrid;
class WrappingLabel;

// One message of a ticket's conversation: the customer's own at the end side, the
// staff's at the start side, each with its date, its text and its pictures.
class SupportTicketReplyWidget final : public QWidget
{
    Q_OBJECT
public:
    SupportTicketReplyWidget(bool isMe, const QString &dateTime, const std::optional<QString> &message,
                             const SupportReplyModel &reply, QWidget *parent = nullptr);

    // What a message's date reads ("dd/MM/yyyy", local); empty without a readable time.
    static QString dateTextOf(const SupportReplyModel &reply);

    bool isMe() const { return m_isMe; }
    QWidget *bubble() const { return m_bubble; }
    QLabel *dateLabel() const { return m_date; }
    WrappingLabel *messageLabel() const { return m_message; }
    SquareGrid *pictures() const { return m_pictures; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void alignTexts();
    int bubbleWidth(int width) const;
    void applyStyle();

    bool m_isMe;
    QWidget *m_bubble;
    QLabel *m_date;
    WrappingLabel *m_message = nullptr;
    SquareGrid *m_pictures = nullptr;
};
