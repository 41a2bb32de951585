#pragma once
#include <QWidget>
#include <functional>

class CustomButton;
class QLabel;

// The sheet that asks whether to close the program.
class AppExitCard final : public QWidget
{
    Q_OBJECT
public:
    explicit AppExitCard(QWidget *parent = nullptr);
    // The same card asking another question: `onConfirm` runs on the confirming button.
    struct Texts
    {
        const char *titleKey;
        const char *questionKey;
        const char *confirmKey;
    };
    AppExitCard(const Texts &texts, std::function<void()> onConfirm, QWidget *parent = nullptr);

    // How "exit" closes the program; tests replace it.
    static void setQuitHandler(std::function<void()> handler);

    CustomButton *cancelButton() const { return m_cancel; }
    CustomButton *exitButton() const { return m_exit; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();
    void restyle();

    Texts m_texts;
    QLabel *m_title;
    QLabel *m_question;
    CustomButton *m_cancel;
    CustomButton *m_exit;
};
