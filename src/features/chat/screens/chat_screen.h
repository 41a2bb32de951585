#pragma once
#include "common/basewidget/navigator.h"
#include "features/chat/chat_routes.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class ChatComposer;
class ChatComposerArea;
class ChatController;
class ChatShimmerWidget;
class ConversationView;
class CustomImageWidget;
class ElidedLabel;
class EmojiPanel;
class NoInternetOrDataScreenWidget;
class PullToRefresh;
class QLabel;
class QStackedWidget;
class QToolButton;

// The conversation of the signed-in customer with one partner: a seller, the shop's
// administration (partner 0) or a delivery man. The partner's picture and name above
// (with a call button where a number is known), a notice while the partner's shop is
// closed, the messages by day, and the composer with its emoji panel.
//
// The partner type is fixed when the screen is made (the type it was opened with, else
// the chat's current one) and every request and picture of the screen follows it,
// whatever another screen sets meanwhile.
class ChatScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    enum class State { loading, empty, messages };

    explicit ChatScreen(const ChatArgs &args, QWidget *parent = nullptr);

    const ChatArgs &args() const { return m_args; }
    // 0 a delivery man, 1 a seller.
    int partnerType() const { return m_partnerType; }
    State state() const;

    QToolButton *backButton() const { return m_back; }
    CustomImageWidget *avatar() const { return m_avatar; }
    ElidedLabel *nameLabel() const { return m_name; }
    QToolButton *callButton() const { return m_call; }
    QWidget *closedNotice() const { return m_notice; }
    QToolButton *closeNoticeButton() const { return m_closeNotice; }
    ChatShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    ConversationView *conversation() const { return m_view; }
    ChatComposerArea *composerArea() const { return m_composerArea; }
    ChatComposer *composer() const;
    EmojiPanel *emojiPanel() const { return m_emoji; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    bool isEmojiShown() const { return m_emojiShown; }

    // The first page of the conversation, dropping whatever conversation was held.
    QCoro::Task<> loadDaa();
    // The send button's action.
    QCoro::Task<> send();
    void toggleEmoji();
    void clickedOnClose();
    // Dials the number the screen was given.
    void call();
    bool handleBack() override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildAppBar();
    void redraw();
    void placeNotice();
    void retranslate();
    void goBack();
    void hideEmoji();
    QCoro::Task<> refresh();

    ChatArgs m_args;
    QPointer<ChatController> m_chats;
    int m_partnerType;
    QToolButton *m_back = nullptr;
    CustomImageWidget *m_avatar = nullptr;
    ElidedLabel *m_name = nullptr;
    QToolButton *m_call = nullptr;
    PullToRefresh *m_pull;
    QWidget *m_messageArea;
    QStackedWidget *m_stack;
    ChatShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    ConversationView *m_view;
    QWidget *m_notice;
    QLabel *m_noticeText;
    QToolButton *m_closeNotice;
    ChatComposerArea *m_composerArea;
    EmojiPanel *m_emoji;
    bool m_emojiShown = false;
    bool m_noticeDismissed = false;
    bool m_sending = false;
};
