/*
 * Paints the whole tile by hand on top of QAbstractButton, which supplies the pressed state and
 * the click. The width arithmetic in sizeHint and paintEvent belongs together: both count a 10
 * pixel gap before the label and 24 pixels of spare width, so a change to one needs the same
 * change in the other.
 */
#include "features/auth/widgets/social_login_button_widget.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"
#include "helper/responsive_helper.h"

#include <QPainter>
#include <algorithm>

SocialLoginButtonWidget::SocialLoginButtonWidget(const Params &params, QWidget *parent)
    : QAbstractButton(parent), m_params(params)
{
    setObjectName(QStringLiteral("socialLoginButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The label is painted and never handed to the base class as its text, so assistive tools need
    // it set here.
    if (m_params.text)
        setAccessibleName(*m_params.text);
    // Takes the width it is given, while the height stays at the hint, so the padding decides how
    // tall the tile is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int SocialLoginButtonWidget::iconSize() const { return ResponsiveHelper::isTab(this) ? 30 : 22; }

QFont SocialLoginButtonWidget::labelFont() const { return WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold); }

QSize SocialLoginButtonWidget::sizeHint() const
{
    const QMargins padding = m_params.padding.value_or(QMargins(0, 10, 0, 10));
    const QFontMetrics fm(labelFont());
    const int label = m_params.text ? fm.horizontalAdvance(*m_params.text) + 10 : 0;
    // With a 22 pixel icon, an 80 pixel text and the default padding the width is 22 + 90 + 24 =
    // 136. At that width paintEvent leaves 136 - 22 - 34 = 80 pixels, just enough to show the text
    // uncut.
    return {iconSize() + label + 24 + padding.left() + padding.right(),
            std::max(iconSize(), fm.height()) + padding.top() + padding.bottom()};
}

void SocialLoginButtonWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = WidgetStyle::hintColor(this);
    face.setAlphaF(isDown() ? 0.15 : 0.06);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.3);
    p.setPen(QPen(border, 0.8));
    p.setBrush(face);
    // The half pixel inset keeps the 0.8 wide border, which is centred on the outline, from being
    // clipped at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const int icon = iconSize();
    const QFontMetrics fm(labelFont());
    const int available = width() - icon - 34;
    const QString label = m_params.text ? fm.elidedText(*m_params.text, Qt::ElideRight, std::max(0, available)) : QString();
    const int labelWidth = label.isEmpty() ? 0 : fm.horizontalAdvance(label) + 10;
    // Centres icon, gap and text as one group: at width 200 with a 22 pixel icon and an 80 pixel
    // text, left is (200 - 22 - 90) / 2 = 44.
    const int left = (width() - icon - labelWidth) / 2;
    const QPixmap picture = AssetPicture::render(WidgetStyle::assetPath(m_params.image), QSize(icon, icon), m_params.color,
                                                 ImageFit::contain, devicePixelRatioF());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Right to left mirrors the group: in the same example the icon moves to 200 - 44 - 22 = 134
    // and the text box starts at 44.
    const int iconX = rtl ? width() - left - icon : left;
    p.drawPixmap(iconX, (height() - icon) / 2, picture);
    if (!label.isEmpty()) {
        p.setFont(labelFont());
        p.setPen(WidgetStyle::textColor(this));
        const QRect box(rtl ? iconX - labelWidth : iconX + icon + 10, 0, labelWidth - 10, height());
        p.drawText(box, Qt::AlignVCenter | Qt::AlignLeading, label);
    }
}

#include "moc_social_login_button_widget.cpp"
