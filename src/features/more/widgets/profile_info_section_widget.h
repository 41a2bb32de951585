#pragma once
#include <QWidget>

class CustomImageWidget;
class QAbstractButton;
class QLabel;
class QToolButton;

// The More menu's header: the customer's picture, name and phone (or the guest's), and
// the switch between the light and the dark look.
class ProfileInfoSectionWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileInfoSectionWidget(QWidget *parent = nullptr);

    static constexpr int kHeight = 130;

    QAbstractButton *pictureButton() const { return m_pictureButton; }
    CustomImageWidget *picture() const { return m_picture; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *phoneLabel() const { return m_phone; }
    QToolButton *themeButton() const { return m_theme; }

    // What a tap on the picture does: the sign-in sheet for a guest, the profile for a
    // customer whose record is loaded, nothing before that.
    void openPicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    QAbstractButton *m_pictureButton;
    CustomImageWidget *m_picture;
    QLabel *m_name;
    QLabel *m_phone;
    QToolButton *m_theme;
};
