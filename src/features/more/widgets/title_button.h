#pragma once
#include <QAbstractButton>
#include <functional>

class CustomAssetImageWidget;
class QLabel;

// One row of the settings page: its icon in the primary colour, its label, an action.
class TitleButton : public QAbstractButton
{
    Q_OBJECT
public:
    TitleButton(const QString &image, const QString &title, std::function<void()> onTap, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // A view at the row's end (a switch, a badge).
    void setTrailing(QWidget *trailing);
    // The icon's tint is the primary colour at this opacity.
    void setIconOpacity(qreal opacity);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void tintIcon();

    qreal m_iconOpacity = 1.0;
    CustomAssetImageWidget *m_icon;
    QLabel *m_title;
};
