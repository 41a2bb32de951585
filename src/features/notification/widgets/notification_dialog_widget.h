#pragma once
#include "features/notification/domain/models/notification_model.h"

#include <QWidget>

class CustomImageWidget;
class QLabel;
class QScrollArea;

// One notification in full, the content of a bottom sheet: a grab handle that closes
// the sheet, the picture (no box when "image" is the text "null"), the title and the
// description. It keeps its own copy of the notification: the list under it is drawn
// anew when the seen call's reload comes.
//
// The sheet's "screen width" is its own width, at most kMaxWidth on wide windows: the
// picture box is that width less the side margins, and that width less 130 high, but
// never more than kMaxPictureShare of the window's height.
class NotificationDialogWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 600;
    static constexpr int kMargin = 20;
    static constexpr qreal kMaxPictureShare = 0.45;

    explicit NotificationDialogWidget(const NotificationItem &item, QWidget *parent = nullptr);

    const NotificationItem &item() const { return m_item; }
    QWidget *handle() const { return m_handle; }
    // None when "image" is the text "null".
    QWidget *pictureBox() const { return m_box; }
    CustomImageWidget *picture() const { return m_picture; }
    // Hidden when the notification has no title, or no description.
    QLabel *titleLabel() const { return m_title; }
    QLabel *descriptionLabel() const { return m_description; }

    // The picture box's size for a sheet `sheetWidth` wide in a window `windowHeight` high.
    static QSize pictureSize(int sheetWidth, int windowHeight);
    // The width the sheet's content is laid out at, and the window's height (those of
    // the navigator that shows it; a stand-in before it is shown).
    int contentWidth() const;
    int windowHeight() const;

    QSize sizeHint() const override;

    // Closes the sheet that shows this (the handle's tap).
    void close();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placePicture();
    void applyStyle();

    NotificationItem m_item;
    QWidget *m_handle;
    QWidget *m_box = nullptr;
    CustomImageWidget *m_picture = nullptr;
    QLabel *m_title;
    QLabel *m_description;
    QWidget *m_column;
    QScrollArea *m_scroll;
};
