#pragma once
#include <QWidget>
#include <functional>

// The short rounded bar at the top of a bottom sheet; a tap on it closes the sheet
// (the owner's `onTap`).
class SheetDragHandle final : public QWidget
{
    Q_OBJECT
public:
    explicit SheetDragHandle(std::function<void()> onTap = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};
