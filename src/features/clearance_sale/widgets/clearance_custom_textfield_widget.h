#pragma once
#include <QLineEdit>
#include <functional>

// The clearance search field: one line, no frame, the hint in the hint colour. Every
// change runs the change action; Enter only moves the focus on and starts nothing
// (only the search button searches).
class ClearanceCustomTextFieldWidget final : public QLineEdit
{
    Q_OBJECT
public:
    ClearanceCustomTextFieldWidget(const QString &hintText, std::function<void(const QString &)> onChanged,
                                   QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QString m_hintKey;
    std::function<void(const QString &)> m_onChanged;
    bool m_styling = false;
};
