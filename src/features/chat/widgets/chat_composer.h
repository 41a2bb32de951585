#pragma once
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

class QToolButton;
class SpinnerWidget;

// The line under a conversation where the customer writes: a pill with the emoji
// button, the message field (1 to 4 lines, then it scrolls; Enter makes a new line,
// only the send button sends), the attach and images buttons, and beside it the round
// send button. While a load or a send runs the four buttons are off and the send
// button spins; the field stays editable. Its colours are its own, not the theme's.
class ChatComposer final : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor kInk{0x0D, 0x56, 0x70};
    static inline const QColor kGold{0xC9, 0xAE, 0x53};
    static constexpr int kMaxLines = 4;

    struct Actions
    {
        std::function<void()> send;
        std::function<void()> pickImages;
        std::function<void()> pickFiles;
        std::function<void()> emoji;
        std::function<void()> fieldTapped;
    };

    explicit ChatComposer(Actions actions, QWidget *parent = nullptr);

    QPlainTextEdit *field() const { return m_field; }
    QToolButton *emojiButton() const { return m_emoji; }
    QToolButton *attachButton() const { return m_attach; }
    QToolButton *imagesButton() const { return m_images; }
    QToolButton *sendButton() const { return m_send; }
    SpinnerWidget *spinner() const { return m_spinner; }
    QWidget *pill() const { return m_pill; }

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // How many lines the field shows now (1 to 4).
    int shownLines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitField();
    void retranslate();
    void applyIcons();

    Actions m_actions;
    QWidget *m_pill;
    QPlainTextEdit *m_field;
    QToolButton *m_emoji;
    QToolButton *m_attach;
    QToolButton *m_images;
    QToolButton *m_send;
    SpinnerWidget *m_spinner;
    bool m_busy = false;
};
