/*
 * Draws one selectable gateway row and turns a click or a key press into the checkout's payment
 * choice. The row keeps no ticked state of its own: choose() hands its index and key name to the
 * controller, and isTicked() compares that index with the controller's current one. When the
 * controller signals a change, the row and its tick repaint and read the answer afresh, so the row
 * that lost the choice clears itself. The static helpers derive the picture address and title from
 * the configuration's gateway data.
 */
#include "features/checkout/widgets/custom_check_box_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "utill/color_resources.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kBox = 20;
constexpr int kPictureWidth = 56;
constexpr int kPictureHeight = 28;

// The rounded square: green with a white tick while its gateway is chosen, else an
// empty outline (the hint colour at half strength in the dark look, the primary colour
// at a quarter in the light one). It follows its row's state and takes no clicks of its
// own: a tap on it is a tap on the row.
class GatewayTick final : public QWidget
{
public:
    // The row is asked for its state at each paint and so must outlive this tick. The row passes
    // itself as the parent too, which makes Qt delete the tick along with it.
    explicit GatewayTick(const CustomCheckBoxWidget *row, QWidget *parent) : QWidget(parent), m_row(row)
    {
        setObjectName(QStringLiteral("gatewayTick"));
        setFixedSize(kBox, kBox);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by 1 so the 1.5 wide pen, which reaches 0.75 to either side of the line, isn't cut
        // off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_row->isTicked()) {
            const QColor green = ColorResources::getGreen();
            p.setPen(QPen(green, 1.5));
            p.setBrush(green);
            p.drawRoundedRect(box, 5, 5);
            QPainterPath tick;
            // The tick's points are fractions of the box. For the 20 pixel widget the box runs
            // from 1 to 19, so the stroke goes from about (5.3, 10.4) down to (8.7, 13.6) and up
            // to (14.9, 6.8).
            tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
            tick.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.32);
            p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
            return;
        }
        QColor outline = WidgetStyle::isDark(this) ? WidgetStyle::hintColor(this) : WidgetStyle::primary(this);
        outline.setAlphaF(WidgetStyle::isDark(this) ? 0.5 : 0.25);
        p.setPen(QPen(outline, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 5, 5);
    }

private:
    const CustomCheckBoxWidget *m_row;
};

} // namespace

CustomCheckBoxWidget::CustomCheckBoxWidget(int index, QString icon, QString keyName, QString title, QWidget *parent)
    : QWidget(parent), m_index(index), m_icon(std::move(icon)), m_keyName(std::move(keyName)),
      m_title(std::move(title)), m_checkout(runController<CheckoutController>())
{
    setObjectName(QStringLiteral("CustomCheckBoxWidget"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The members are read from here on, since the icon, key name and title parameters have been
    // moved from.
    setAccessibleName(m_title);

    m_box = new GatewayTick(this, this);
    m_picture = new CustomImageWidget(m_icon, {.height = kPictureHeight, .width = kPictureWidth, .fit = ImageFit::contain});
    m_titleLabel = new QLabel(m_title);
    m_titleLabel->setObjectName(QStringLiteral("gatewayTitle"));
    m_titleLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the title and the picture letting the mouse through, a click on either lands on the row
    // and reaches its release handler.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    row->addWidget(m_box, 0, Qt::AlignVCenter);
    row->addWidget(m_picture, 0, Qt::AlignVCenter);
    row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);

    if (m_checkout)
        connect(m_checkout, &ChangeNotifier::changed, this, [this] {
            // The tick is a separate widget that looks up the state while painting, so it needs a
            // repaint request of its own.
            m_box->update();
            update();
        });
}

CustomCheckBoxWidget *CustomCheckBoxWidget::forGateway(int index, const PaymentMethods &method,
                                                       const std::optional<QString> &imagePath, QWidget *parent)
{
    return new CustomCheckBoxWidget(index, imageAddress(method, imagePath), method.key_name.value_or(QString()),
                                    titleOf(method), parent);
}

QString CustomCheckBoxWidget::imageAddress(const PaymentMethods &method, const std::optional<QString> &imagePath)
{
    const QString image = method.additional_datas ? method.additional_datas->gateway_image.value_or(QString())
                                                  : QString();
    // The slash is added in all cases: "gateways" and "stripe.png" give "gateways/stripe.png", and
    // with both absent the result is just "/".
    return imagePath.value_or(QString()) + QLatin1Char('/') + image;
}

QString CustomCheckBoxWidget::titleOf(const PaymentMethods &method)
{
    return method.additional_datas ? method.additional_datas->gateway_title.value_or(QString()) : QString();
}

// The position decides, not the key name, so a row's index has to count in the same list as the
// controller's.
bool CustomCheckBoxWidget::isTicked() const { return m_checkout && m_checkout->paymentMethodIndex() == m_index; }

void CustomCheckBoxWidget::choose()
{
    if (m_checkout)
        m_checkout->setDigitalPaymentMethodName(m_index, m_keyName);
}

// The taller of picture and box plus the 6 pixel margins above and below: 28 + 12 = 40.
QSize CustomCheckBoxWidget::sizeHint() const { return {280, qMax(kPictureHeight, kBox) + 12}; }

void CustomCheckBoxWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the row and released outside it chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
    else
        QWidget::mouseReleaseEvent(event);
}

void CustomCheckBoxWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        choose();
    else
        QWidget::keyPressEvent(event);
}

void CustomCheckBoxWidget::paintEvent(QPaintEvent *)
{
    // The row paints nothing itself except a dotted ring while it has the keyboard focus.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(WidgetStyle::secondary(this), 1.0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

#include "moc_custom_check_box_widget.cpp"
