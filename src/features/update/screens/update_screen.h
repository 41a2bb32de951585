#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// The forced-update page: says this version is no longer supported and sends the
// user to the store link of the configuration. It has no way back.
class UpdateScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateScreen(QWidget *parent = nullptr);

    QPushButton *updateButton() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateNow();
    void restyle();

    QLabel *m_picture;
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_button;
};
