#pragma once
#include <QFrame>

class CustomImageWidget;
class QLabel;

// One category of the browser's left pane: its icon above its name; the selected
// one is filled with the primary colour.
class CategoryItem final : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kIconSize = 50;

    CategoryItem(const QString &title, const QString &icon, bool isSelected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    QString title() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    bool m_selected;
    bool m_styling = false;
    CustomImageWidget *m_icon;
    QLabel *m_title;
};
