#pragma once
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

struct CategoryFilterItemParams
{
    std::optional<QString> title{};
    bool checked = false;
    std::function<void()> onTap{};
};

// One tickable row of a filter sheet: a check box and a title. The tick belongs to the
// owner (a controller): a tap runs onTap, and the owner shows the new state through
// setChecked when it redraws.
class CategoryFilterItem : public QWidget
{
    Q_OBJECT
public:
    using Params = CategoryFilterItemParams;

    explicit CategoryFilterItem(Params params, QWidget *parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const { return m_params.checked; }
    void setTitle(const std::optional<QString> &title);
    void setOnTap(std::function<void()> onTap) { m_params.onTap = std::move(onTap); }

    // The icon as drawn now.
    QString iconName() const;
    QColor iconColor() const;
    QLabel *titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyStyle();

    Params m_params;
    QLabel *m_icon;
    QLabel *m_title;
    bool m_pressed = false;
    bool m_hovered = false;
};
