/*
 * Builds one row of an order's timeline and keeps its colours in step with the palette. The
 * constructor decides once, from the parameters, which optional parts exist: the line, the date
 * with its icon, and the tick. Colours are left to applyStyle(), which runs as the last step of
 * construction and after each palette change, and finds the optional parts by testing their
 * pointers. The tile and the line share iconColor(); the tile paints itself from the colour it was
 * last given.
 */
#include "features/order/widgets/status_stepper_widget.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"
#include "features/order/widgets/line_dashed_widget.h"
#include "helper/date_converter.h"
#include "helper/material_icons.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kCheck = 24;
constexpr int kDateIcon = 20;

// The step's icon, tinted, on a tile of the primary colour at 7.5 %.
class IconTile final : public QWidget
{
public:
    IconTile(QString icon, QWidget *parent) : QWidget(parent), m_icon(std::move(icon))
    {
        setObjectName(QStringLiteral("stepIconTile"));
        setFixedSize(StatusStepperWidget::kTile, StatusStepperWidget::kTile);
    }

    void setColor(QColor color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor wash = WidgetStyle::primary(this);
        wash.setAlphaF(0.075f);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const int side = StatusStepperWidget::kIcon;
        const QPixmap icon = AssetPicture::render(m_icon, QSize(side, side), m_color, ImageFit::contain, devicePixelRatioF());
        // Centres the icon: with a tile of 50 and an icon of 30 it starts at (50 - 30) / 2 = 10
        // from the left and the top.
        p.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), icon);
    }

private:
    QString m_icon;
    // Not a valid colour until the first setColor(), which the stepper's constructor reaches
    // through applyStyle().
    QColor m_color;
};

} // namespace

StatusStepperWidget::StatusStepperWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_title(new QLabel)
{
    setObjectName(QStringLiteral("StatusStepperWidget"));
    setFixedHeight(kHeight);
    m_tile = new IconTile(m_params.icon, this);

    // The tile, and under its middle the line down to the next step.
    auto *lead = new QVBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    lead->setSpacing(0);
    lead->addWidget(m_tile);
    if (!m_params.isLastStep) {
        m_line = new LineDashedWidget(QColor());
        // 100 - 50 = 50 high, so the line runs from the tile's lower edge to the bottom of the
        // row, where the next step can join on.
        m_line->setFixedSize(LineDashedWidget::kStroke, kHeight - kTile);
        lead->addWidget(m_line, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
    lead->addStretch(1);

    m_title->setObjectName(QStringLiteral("stepTitle"));
    m_title->setText(m_params.title);
    m_title->setWordWrap(true);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 2, 0, 0);
    texts->setSpacing(6);
    texts->addWidget(m_title);
    if (m_params.dateTime) {
        m_dateIcon = new QLabel;
        m_dateIcon->setObjectName(QStringLiteral("stepDateIcon"));
        m_date = new QLabel(DateConverter::dateTimeStringToDateAndTime(*m_params.dateTime));
        m_date->setObjectName(QStringLiteral("stepDate"));
        m_date->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        auto *dateRow = new QHBoxLayout;
        dateRow->setSpacing(6);
        dateRow->addWidget(m_dateIcon);
        dateRow->addWidget(m_date);
        dateRow->addStretch(1);
        texts->addLayout(dateRow);
    }
    texts->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    // The row already belongs to this widget, so adding the columns gives the line and the labels,
    // created without a parent, their parent and owner.
    row->addLayout(lead);
    row->addLayout(texts, 1);
    if (m_params.isActive) {
        m_check = new QLabel;
        m_check->setObjectName(QStringLiteral("stepCheck"));
        m_check->setFixedSize(kCheck, kCheck);
        row->addWidget(m_check, 0, Qt::AlignTop);
    }
    // Must stay last: it reads m_tile, which has no default value, and styles only the parts that
    // exist by now.
    applyStyle();
}

QColor StatusStepperWidget::iconColor() const
{
    const bool dark = WidgetStyle::isDark(this);
    if (m_params.isActive)
        return dark ? QColor(Qt::white) : WidgetStyle::primary(this);
    QColor hint = WidgetStyle::hintColor(this);
    if (dark)
        hint.setAlphaF(0.75f);
    return hint;
}

void StatusStepperWidget::applyStyle()
{
    const QColor icon = iconColor();
    // IconTile is known only in this source file, so the member is a plain QWidget; the cast holds
    // because the constructor assigns nothing else to it.
    static_cast<IconTile *>(m_tile)->setColor(icon);
    if (m_line)
        m_line->setColor(icon);
    // For the title and the tick, which keep the primary colour in the dark look too, where an
    // active step's icon and line turn white.
    const QColor primary = ColorResources::getPrimary();
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), m_params.isActive ? QFont::DemiBold : QFont::Light));
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, m_params.isActive ? primary : WidgetStyle::hintColor(this));
    m_title->setPalette(title);
    if (m_date) {
        m_dateIcon->setPixmap(AssetPicture::render(QStringLiteral("assets/images/date_time_icon.png"),
                                                   QSize(kDateIcon, kDateIcon), std::nullopt, ImageFit::contain,
                                                   devicePixelRatioF()));
        QPalette hint = m_date->palette();
        hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
        m_date->setPalette(hint);
    }
    if (m_check)
        m_check->setPixmap(MaterialIcons::pixmap(QStringLiteral("check_circle"), kCheck, primary, devicePixelRatioF()));
}

void StatusStepperWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle() sets palettes on the labels only, so it does not bring this event back to the
    // step itself.
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

#include "moc_status_stepper_widget.cpp"
