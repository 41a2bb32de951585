#pragma once
#include <QWidget>

class ElidedLabel;
class QToolButton;

// The page frame of the settings-like pages: the header picture across the top (black
// in the dark look, the primary colour in the light one) with a white back button and
// title on it, and the page body below in a panel with rounded top corners that
// overlaps the header.
class CustomExpandedAppBarWidget : public QWidget
{
    Q_OBJECT
public:
    CustomExpandedAppBarWidget(const QString &title, QWidget *child, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QWidget *child() const { return m_child; }
    QToolButton *backButton() const { return m_back; }
    ElidedLabel *titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QToolButton *m_back;
    ElidedLabel *m_title;
    QWidget *m_panel;
    QWidget *m_child;
};
