#pragma once
#include <QWidget>

class CustomImageWidget;
class QToolButton;

// One network picture in a dialog with rounded corners and a round close button on
// its end edge.
class ImageDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ImageDialog(const QString &imageUrl, QWidget *parent = nullptr);

    // Opens the dialog over the page that `context` belongs to.
    static ImageDialog *open(const QString &imageUrl, QWidget *context = nullptr);

    CustomImageWidget *imageWidget() const { return m_image; }
    QToolButton *closeButton() const { return m_close; }
    void closeDialog();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void placeCloseButton();

    CustomImageWidget *m_image;
    QToolButton *m_close;
};
