/*
 * Paints a 120-high tinted header behind a column of child widgets: a row with the back button and
 * title, a gap, then a rounded panel that holds the page body and takes the remaining height. The
 * header is no widget of its own but is drawn by the frame's paintEvent, so the layout's margins
 * and spacing must agree with kHeaderHeight. Icon, fonts and translated texts are set in
 * applyStyle(), which runs at the end of construction and again after palette, style, language or
 * direction changes.
 */
#include "common/basewidget/custom_expanded_app_bar_widget.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kHeaderHeight = 120;
constexpr int kPanelRadius = 20;

// The body's panel: the home background with rounded top corners.
class RoundedPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The corners outside the path stay unpainted, so the header drawn by the parent shows through
    // there.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF r(rect());
        shape.moveTo(r.left(), r.bottom());
        shape.lineTo(r.left(), r.top() + kPanelRadius);
        shape.quadTo(r.topLeft(), QPointF(r.left() + kPanelRadius, r.top()));
        shape.lineTo(r.right() - kPanelRadius, r.top());
        shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + kPanelRadius));
        shape.lineTo(r.bottomRight());
        shape.closeSubpath();
        p.fillPath(shape, WidgetStyle::homeBackground(this));
    }
};
} // namespace

CustomExpandedAppBarWidget::CustomExpandedAppBarWidget(const QString &title, QWidget *child, QWidget *parent)
    : QWidget(parent), m_back(new QToolButton), m_title(new ElidedLabel(title)), m_panel(new RoundedPanel), m_child(child)
{
    setObjectName(QStringLiteral("customExpandedAppBar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 16, 16, 0);
    m_back->setObjectName(QStringLiteral("expandedAppBarBack"));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(40, 40);
    m_back->setIconSize(QSize(20, 20));
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, [this] {
        // The navigator is looked up at the tap, not at construction; when there is none, the tap
        // does nothing.
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pop();
    });
    m_title->setObjectName(QStringLiteral("expandedAppBarTitle"));
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    column->addLayout(bar);
    // The row takes 56: 16 of top margin plus the 40 button, while the title is no taller. 120 -
    // 56 - 20 leaves a gap of 44, so the panel starts at 100 and covers the header's last 20.
    column->addSpacing(kHeaderHeight - 56 - kPanelRadius);

    m_panel->setObjectName(QStringLiteral("expandedAppBarPanel"));
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, kPanelRadius / 2, 0, 0);
    // The layout makes the panel the child's parent, and so its owner; a null child leaves the
    // panel empty.
    if (m_child)
        panelLayout->addWidget(m_child);
    column->addWidget(m_panel, 1);
    applyStyle();
}

void CustomExpandedAppBarWidget::setTitle(const QString &title) { m_title->setText(title); }
QString CustomExpandedAppBarWidget::title() const { return m_title->text(); }

void CustomExpandedAppBarWidget::applyStyle()
{
    // The icon is made for one layout direction, so a direction change has to build it again.
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), Qt::white, 20, layoutDirection()));
    m_back->setToolTip(getTranslated("back"));
    m_back->setAccessibleName(getTranslated("back"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(pal);
    update();
}

void CustomExpandedAppBarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor tint = WidgetStyle::isDark(this) ? QColor(Qt::black) : WidgetStyle::primary(this);
    const QRect header(0, 0, width(), kHeaderHeight);
    p.fillRect(header, tint);
    // The picture's pattern shows through the tint, faintly.
    const QPixmap picture = AssetPicture::render(QStringLiteral("assets/images/more_page_header.png"), header.size(),
                                                 std::nullopt, ImageFit::cover, devicePixelRatioF());
    // Set after the tint is filled, so that only the picture is faint and the tint stays at full
    // strength.
    p.setOpacity(0.35);
    p.drawPixmap(header, picture);
}

void CustomExpandedAppBarWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
        applyStyle();
        break;
    default:
        break;
    }
}

#include "moc_custom_expanded_app_bar_widget.cpp"
