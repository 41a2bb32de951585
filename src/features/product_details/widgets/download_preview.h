#pragma once
#include <QPointer>
#include <QWidget>

class CustomButton;
class ProductDetailsController;
class QToolButton;
class SpinnerWidget;

// The card of a sample file that is shown by no preview: its name and a button that
// saves it into the Downloads folder (a ring while the download runs).
class DownloadPreview final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 150;

    DownloadPreview(const QString &path, const QString &key, QWidget *parent = nullptr);

    QToolButton *closeButton() const { return m_close; }
    CustomButton *downloadButton() const { return m_button; }
    SpinnerWidget *spinner() const { return m_spinner; }
    void download();

private:
    void refresh();

    QString m_path;
    QString m_key;
    QPointer<ProductDetailsController> m_details;
    QToolButton *m_close;
    CustomButton *m_button;
    SpinnerWidget *m_spinner;
};
