#pragma once
#include <QWidget>

class QToolButton;

// The app bar of a shop's clearance page: 50 high in the card colour with a soft
// shadow, a back arrow that closes the page, and the given title (any view) centred.
// A title higher than that (two lines of a tall font) makes the bar grow with it, so
// that it never runs down onto the shadow under the bar.
class ClearanceCustomAppBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit ClearanceCustomAppBar(QWidget *title, QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    QWidget *title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyle();
    void fitHeight();

    QToolButton *m_back;
    QWidget *m_title;
};
