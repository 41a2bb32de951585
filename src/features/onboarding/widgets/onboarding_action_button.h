#pragma once
#include <QAbstractButton>

// The full-width button under the pages: a label with an icon after it, on the
// primary colour. The icon follows the reading direction (a forward arrow points left
// in a right-to-left layout).
class OnBoardingActionButton final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit OnBoardingActionButton(QWidget *parent = nullptr);

    // The label and a Material icon name.
    void setContent(const QString &label, const QString &iconName);
    QString iconName() const { return m_iconName; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    QString m_iconName;
    bool m_hovered = false;
};
