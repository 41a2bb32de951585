/*
 * Draws a fixed square download button by hand and swaps its picture for a spinner while the
 * invoice is loading. setLoading is the one switch: it turns the flag, the enabled state and the
 * spinner child together, then asks for a repaint, in which paintEvent reads the same flag and
 * leaves the middle free. The owner handles the click and calls setLoading at both ends of the
 * download.
 */
#include "features/order_details/widgets/invoice_button.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QPainter>

InvoiceButton::InvoiceButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("invoiceButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
    setAccessibleName(getTranslated("download_invoice"));
    auto *spinner = new SpinnerWidget(this, 18);
    spinner->setObjectName(QStringLiteral("invoiceSpinner"));
    spinner->setColor(WidgetStyle::primary(this));
    auto *centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    spinner->hide();
    m_spinner = spinner;
}

void InvoiceButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    // A tap while the invoice comes would only ask again.
    setEnabled(!loading);
    m_spinner->setVisible(loading);
    update();
}

void InvoiceButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = WidgetStyle::primary(this);
    border.setAlphaF(0.35f);
    p.setPen(QPen(border, 1));
    p.setBrush(underMouse() && !m_loading ? QColor(border.red(), border.green(), border.blue(), 20) : Qt::transparent);
    // Half a pixel in on each side puts the middle of the 1-pixel pen on the outermost pixels: the
    // 36-pixel box is outlined from 0.5 to 35.5, so no side is cut.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (m_loading)
        return;
    const int icon = 20;
    const QPixmap picture = AssetPicture::render(QStringLiteral("assets/images/download_icon.png"), QSize(icon, icon),
                                                 std::nullopt, ImageFit::contain, devicePixelRatioF());
    p.drawPixmap(QRect((width() - icon) / 2, (height() - icon) / 2, icon, icon), picture);
}

#include "moc_invoice_button.cpp"
