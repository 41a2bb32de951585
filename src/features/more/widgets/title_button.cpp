/*
 * Lays out a clickable settings row from an icon, a label and an optional view at the end. The
 * button itself takes the clicks and paints only the hover or focus wash behind its children. The
 * icon holds a colour pushed into it by tintIcon, which therefore has to run again whenever the
 * palette or the opacity changes.
 */
#include "features/more/widgets/title_button.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TitleButton::TitleButton(const QString &image, const QString &title, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(new CustomAssetImageWidget(image, CustomAssetImageWidget::Params{.height = 24, .width = 24}))
    , m_title(new QLabel(title))
{
    setObjectName(QStringLiteral("TitleButton"));
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Repaints the row as the pointer enters or leaves, which paintEvent relies on when it asks
    // underMouse.
    setAttribute(Qt::WA_Hover);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
    // Lets presses on the icon and the label reach the button.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    tintIcon();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    row->addWidget(m_icon);
    row->addWidget(m_title, 1);
    // An empty function is not connected, since calling one would throw.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void TitleButton::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString TitleButton::title() const { return m_title->text(); }

// The label's stretch pushes the view to the row's end. The cast relies on the constructor's
// QHBoxLayout remaining the layout.
void TitleButton::setTrailing(QWidget *trailing) { static_cast<QHBoxLayout *>(layout())->addWidget(trailing); }

QSize TitleButton::sizeHint() const { return layout()->sizeHint(); }

void TitleButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        tintIcon();
}

void TitleButton::setIconOpacity(qreal opacity)
{
    m_iconOpacity = opacity;
    tintIcon();
}

void TitleButton::tintIcon()
{
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(m_iconOpacity);
    m_icon->setColor(tint);
}

void TitleButton::paintEvent(QPaintEvent *)
{
    if (!underMouse() && !hasFocus())
        return;
    QPainter p(this);
    QColor hover = WidgetStyle::primary(this);
    // Focus wins over hover and gives the stronger wash.
    hover.setAlphaF(hasFocus() ? 0.10 : 0.05);
    p.fillRect(rect(), hover);
}

#include "moc_title_button.cpp"
