#pragma once
#include "features/chat/domain/models/chat_model.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

class ChatController;
class CustomImageWidget;
class ElidedLabel;
class QLabel;
class ShopClosedOverlay;
struct ConfigModel;

// One conversation of the inbox: the partner's picture (darkened with "close" while the
// shop is closed), the title and the last message's age, the last message and the
// unseen count. A tap marks the conversation seen and opens it, or says that the
// partner's account is gone.
class ChatItemWidget final : public QWidget
{
    Q_OBJECT
public:
    // The title of a seller conversation whose shop is unknown (and not the shop's
    // administration's); the row shows its translation.
    static const QString shopNotFound;
    static constexpr int kAvatarBox = 70;
    static constexpr int kAvatar = 50;

    // What a row shows of a conversation, drawn as a delivery man's (partner type 0) or
    // a seller's.
    struct Values
    {
        // The picture's address: the company's icon for the administration's.
        QString avatar;
        QString call;
        QString title;
        std::optional<qint64> partnerId;
        bool shopClosed = false;
    };
    static Values valuesOf(const ChatRecords::Chat &chat, int partnerType, const ConfigModel *config,
                           const QDateTime &now);
    // A conversation that cannot be opened: its partner's account is gone.
    static bool partnerGone(const ChatRecords::Chat &chat, const Values &values);

    // The conversation drawn as a partner of `partnerType` (the tab it stands in); a tap
    // makes that the chat's partner type before it marks and opens. `onOpen` runs when
    // the conversation is opened (the list sets its unseen count to 0).
    ChatItemWidget(const ChatRecords::Chat &chat, int partnerType, ChatController *controller,
                   std::function<void()> onOpen, QWidget *parent = nullptr);

    const ChatRecords::Chat &chat() const { return m_chat; }
    int partnerType() const { return m_partnerType; }
    const Values &values() const { return m_values; }
    ElidedLabel *titleLabel() const { return m_title; }
    QLabel *timeLabel() const { return m_time; }
    ElidedLabel *messageLabel() const { return m_message; }
    QLabel *badge() const { return m_badge; }
    CustomImageWidget *avatar() const { return m_avatar; }
    ShopClosedOverlay *closedOverlay() const { return m_closed; }
    bool highlighted() const;

    // What a tap does.
    void open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void applyStyle();

    ChatRecords::Chat m_chat;
    int m_partnerType;
    QPointer<ChatController> m_controller;
    std::function<void()> m_onOpen;
    Values m_values;
    QWidget *m_avatarBox;
    CustomImageWidget *m_avatar;
    ShopClosedOverlay *m_closed;
    ElidedLabel *m_title;
    QLabel *m_time;
    ElidedLabel *m_message;
    QLabel *m_badge;
};
