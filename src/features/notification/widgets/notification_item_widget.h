#pragma once
#include "features/notification/domain/models/notification_model.h"

#include <QWidget>

class CustomImageWidget;
class QLabel;

// One notification in the list: its picture in a ring (with the unseen dot on its top
// start corner until the customer has seen it), its title and its local date. A tap,
// Enter or Space marks it seen (not awaited, seen ones too) and opens it in a sheet.
class NotificationItemWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPicture = 50;

    explicit NotificationItemWidget(const NotificationItem &item, QWidget *parent = nullptr);

    const NotificationItem &item() const { return m_item; }
    bool showsUnseenDot() const { return !m_item.isSeen(); }
    CustomImageWidget *picture() const { return m_picture; }
    QLabel *titleLabel() const { return m_title; }
    // Hidden when "created_at" is not a readable date-time.
    QLabel *dateLabel() const { return m_date; }

    // What a tap does.
    void open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void alignTexts();

    NotificationItem m_item;
    CustomImageWidget *m_picture;
    QLabel *m_title;
    QLabel *m_date;
};
