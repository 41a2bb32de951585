#pragma once
#include <QString>

class QLabel;
class QWidget;

// The face of a bottom sheet that asks to confirm one step: the drag handle, a picture,
// a bold title, a hint text and the two buttons side by side. Lays them out on `sheet`;
// returns the title (object name "title").
QLabel *layOutConfirmSheet(QWidget *sheet, const QString &picturePath, const QString &title, const QString &text,
                           QWidget *cancelButton, QWidget *confirmButton);

#include <QWidget>
#include <functional>

class CustomButton;

// A whole confirming sheet: "cancel" closes it; the confirming button (in the error
// colour) runs `onConfirm`, then closes the sheet without waiting for what it started.
class ConfirmSheet : public QWidget
{
    Q_OBJECT
public:
    struct Texts
    {
        QString picturePath;
        QString title;
        QString text;
        QString confirmLabel;
    };
    ConfirmSheet(const Texts &texts, std::function<void()> onConfirm, QWidget *parent = nullptr);

    CustomButton *cancelButton() const { return m_cancel; }
    CustomButton *confirmButton() const { return m_confirm; }
    QLabel *titleLabel() const { return m_title; }
    void confirm();
    void close();

private:
    std::function<void()> m_onConfirm;
    CustomButton *m_cancel;
    CustomButton *m_confirm;
    QLabel *m_title;
};
