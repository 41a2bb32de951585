#pragma once
#include <QAbstractButton>
#include <QWidget>

class ChatController;

// The inbox's two tabs at the start edge, delivery men (0) and sellers (1): the chosen
// label and a line under it in the primary colour, the other grey. A tap sets the
// chat's partner type; the tab shown follows the partner type, whoever changes it.
class ConversationListTabview final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit ConversationListTabview(ChatController *controller, QWidget *parent = nullptr);

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QAbstractButton *tab(int index) const { return index == 0 ? m_tabs[0] : m_tabs[1]; }

Q_SIGNALS:
    void tapped(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    ChatController *m_controller;
    QAbstractButton *m_tabs[2];
    int m_current = 0;
};
