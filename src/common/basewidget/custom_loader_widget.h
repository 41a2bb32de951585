#pragma once
#include <QWidget>

class SpinnerWidget;

// The content of a loading dialog: a rounded square in the primary colour with a
// white spinning circle, centred in a box of the given height.
class CustomLoaderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomLoaderWidget(int height = 1200, QWidget *parent = nullptr);
    SpinnerWidget *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    SpinnerWidget *m_spinner;
};
