#pragma once
#include "features/refund/refund_routes.h"

#include <QPointer>
#include <QWidget>
#include <string>

class ChangeLogWidget;
class CustomAppBar;
class CustomImageWidget;
class QLabel;
class QVBoxLayout;
class RefundController;
class SpinnerWidget;

// The status chip at the end of the refund page's app bar: a green-bordered box with a
// spinner while the line's details load, then the request's status in green.
class RefundStatusChip final : public QWidget
{
    Q_OBJECT
public:
    explicit RefundStatusChip(QWidget *parent = nullptr);
    void showLoading();
    void showStatus(const QString &text);
    bool isLoading() const;
    QLabel *textLabel() const { return m_text; }
    SpinnerWidget *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    SpinnerWidget *m_spinner;
};

// The page of one order line's refund request: its status, the refundable amount, the
// dates, the customer's reason with the pictures sent, and the log of status changes.
// It loads the line's details as it opens and shows only its own line's: another line's
// details, still held from an earlier page, never stand on it.
class RefundDetailsWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit RefundDetailsWidget(const RefundDetailsArgs &args, QWidget *parent = nullptr);

    const RefundDetailsArgs &args() const { return m_args; }
    CustomAppBar *appBar() const { return m_appBar; }
    RefundStatusChip *statusChip() const { return m_chip; }
    // The two cards and the log; null while the body is empty.
    QWidget *body() const { return m_body; }
    QLabel *orderIdLabel() const { return m_orderId; }
    QLabel *amountLabel() const { return m_amount; }
    QLabel *reasonLabel() const { return m_reason; }
    QList<CustomImageWidget *> thumbnails() const { return m_thumbnails; }
    ChangeLogWidget *changeLog() const { return m_changeLog; }
    // Opens the picture of the thumbnail at `index` as the page's tap does.
    void openPicture(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void redrawChip();
    void rebuildBody();

    RefundDetailsArgs m_args;
    QPointer<RefundController> m_controller;
    CustomAppBar *m_appBar;
    RefundStatusChip *m_chip;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QLabel *m_orderId = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_reason = nullptr;
    QList<CustomImageWidget *> m_thumbnails;
    QStringList m_pictureNames;
    ChangeLogWidget *m_changeLog = nullptr;
    std::string m_shownBody;
};
