#pragma once
#include <QAbstractButton>

// A text link: underlined text in the primary colour that can be tapped and reached
// with the keyboard.
class LinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LinkButton(const QString &text = {}, QWidget *parent = nullptr);

    void setFontPixelSize(int pixels);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont linkFont() const;
    int m_pixelSize;
};
