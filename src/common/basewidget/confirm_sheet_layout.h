#pragma once
#include <QString>

class QLabel;
class QWidget;

// The face of a bottom sheet that asks to confirm one step: the drag handle, a picture,
// a bold title, a hint text and the two buttons side by side. Lays them out on `sheet`;
// returns the title (object name "title").
QLabel *layOutConfirmSheet(QWidget *sheet, const QString &picturePath, const QString &title, const QString &text,
                           QWidget *cancelButton, QWidget *confirmButton);
