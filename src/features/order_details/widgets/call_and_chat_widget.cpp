/*
 * Lays out a chat button and, when the delivery man has a phone number, a call button before it,
 * both drawn by one small round button class. A tap on call runs the static call(), which hands
 * the number to the system and reports a failure in a snack bar. A tap on chat runs openChat(),
 * which sets the inbox's user type and then pushes the chat route with the arguments from
 * chatFor(). The delivery man is copied at construction, so later changes to the order don't reach
 * this row.
 */
#include "features/order_details/widgets/call_and_chat_widget.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/order/details_card.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kButton = 36;

// A round button holding a picture.
class RoundPictureButton final : public QAbstractButton
{
public:
    RoundPictureButton(QString picture, QWidget *parent = nullptr) : QAbstractButton(parent), m_picture(std::move(picture))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kButton, kButton);
        // Makes Qt repaint the button as the pointer enters or leaves. paintEvent() reads
        // underMouse(), so without this the disc would keep its old strength.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor disc = WidgetStyle::primary(this);
        disc.setAlphaF(underMouse() || hasFocus() ? 0.2f : 0.1f);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        // Half a pixel in on each side, so that the smoothed edge of the disc is not cut off by
        // the widget's border.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const int icon = 20;
        // Centred: (36 - 20) / 2 leaves 8 px on each side.
        p.drawPixmap(QRect((width() - icon) / 2, (height() - icon) / 2, icon, icon),
                     AssetPicture::render(m_picture, QSize(icon, icon), std::nullopt, ImageFit::contain,
                                          devicePixelRatioF()));
    }

private:
    QString m_picture;
};

} // namespace

ChatArgs CallAndChatWidget::chatFor(const DeliveryMan &man)
{
    ChatArgs args;
    args.id = man.id.value_or(0);
    // Trimming removes the joining blank when one part is missing: no first name and "Doe" gives
    // "Doe", not " Doe".
    args.name = (man.f_name.value_or(QString()) + QLatin1Char(' ') + man.l_name.value_or(QString())).trimmed();
    // The same value openChat() hands to ChatFeature; the two have to stay equal.
    args.userType = 0;
    return args;
}

bool CallAndChatWidget::call(const QString &phone)
{
    const QUrl link = UrlOpener::telephone(phone.trimmed());
    if (UrlOpener::open(link))
        return true;
    showCustomSnackBar(getTranslated("could_not_launch") + QLatin1Char(' ') + leftToRight(link.toString()));
    return false;
}

CallAndChatWidget::CallAndChatWidget(const DeliveryMan &man, QWidget *parent) : QWidget(parent), m_man(man)
{
    setObjectName(QStringLiteral("CallAndChatWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QString phone = m_man.phone.value_or(QString()).trimmed();
    // No number, nothing to call.
    if (!phone.isEmpty()) {
        m_call = new RoundPictureButton(QStringLiteral("assets/images/call_icon.png"));
        m_call->setObjectName(QStringLiteral("callDeliveryMan"));
        m_call->setAccessibleName(getTranslated("call"));
        connect(m_call, &QAbstractButton::clicked, this, [phone] { call(phone); });
        row->addWidget(m_call);
    }
    m_chat = new RoundPictureButton(QStringLiteral("assets/images/sms_icon.png"));
    m_chat->setObjectName(QStringLiteral("chatDeliveryMan"));
    m_chat->setAccessibleName(getTranslated("chat"));
    connect(m_chat, &QAbstractButton::clicked, this, &CallAndChatWidget::openChat);
    row->addWidget(m_chat);
}

void CallAndChatWidget::openChat()
{
    // The inbox's tab follows the partner: the delivery men's.
    ChatFeature::setUserType(0);
    // Without a navigator around this widget no page opens, though the user type is already set.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ChatRoutes::chat, chatFor(m_man));
}

#include "moc_call_and_chat_widget.cpp"
