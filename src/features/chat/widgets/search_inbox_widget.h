#pragma once
#include <QWidget>

class ChatController;
class QLabel;
class QLineEdit;
class QToolButton;

// The inbox's search box. Each change of its text tells the chat (an emptied box brings
// the conversations back); the search key searches both partner types for the trimmed
// text at once. While it holds text its end shows a clear button, otherwise a search
// mark. The text belongs to the box and goes with it.
class SearchInboxWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    SearchInboxWidget(const QString &hintText, ChatController *controller, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QLabel *searchMark() const { return m_searchMark; }
    void setHintText(const QString &hint);

    void submit();
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    ChatController *m_controller;
    QLineEdit *m_field;
    QToolButton *m_clear;
    QLabel *m_searchMark;
};
