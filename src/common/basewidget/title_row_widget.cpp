/*
 * Builds a heading row: an optional back button, the title, an optional flash picture, a countdown
 * and an optional action that calls onTap. The constructor makes the parts once;
 * setEventDuration() then fills the boxes and shows or hides the countdown, and applyStyle() sets
 * fonts, colours, icons and translated texts, again after a change of palette, style, language or
 * direction. With a countdown source, a timer asks for the time left while the row is visible. The
 * banner and the faint shapes are painted behind the children.
 */
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/timer_box.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

const QString kFlashPicture = QStringLiteral("assets/images/flash_deal.png");
const QString kShapePicture = QStringLiteral("assets/images/current_shape.png");

const QPixmap &shapePixmap()
{
    // Loaded at the first call and then shared by all rows; a QPixmap must not be made before the
    // application object exists.
    static const QPixmap shape(WidgetStyle::assetPath(kShapePicture));
    return shape;
}

// Writes #AARRGGBB, so a translucent colour keeps its alpha in the style sheet.
QString styleSheetColor(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

TitleRowWidget::CountdownValues TitleRowWidget::countdownValues(std::chrono::milliseconds duration)
{
    using namespace std::chrono;
    // A time already past gives an empty result instead of negative parts.
    if (duration.count() < 0)
        return {};
    const qint64 totalSeconds = duration_cast<seconds>(duration).count();
    const qint64 totalMinutes = duration_cast<minutes>(duration).count();
    const qint64 totalHours = duration_cast<hours>(duration).count();
    // Each total is cut down to whole units, and the part already counted in the next larger unit
    // is taken off. 93784 s is 1563 min and 26 h: 1 day, 26 - 24 = 2 h, 1563 - 1560 = 3 min and
    // 93784 - 93780 = 4 s.
    const qint64 days = totalHours / 24;
    return {days, totalHours - days * 24, totalMinutes - totalHours * 60, totalSeconds - totalMinutes * 60};
}

TitleRowWidget::TitleRowWidget(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("titleRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    const int side = m_params.isBackButton ? 5 : 15;
    row->setContentsMargins(side, 0, side, 0);
    row->setSpacing(0);

    if (m_params.isBackButton) {
        m_back = new QToolButton;
        m_back->setObjectName(QStringLiteral("titleRowBack"));
        m_back->setAutoRaise(true);
        m_back->setFixedSize(32, 32);
        m_back->setIconSize(QSize(18, 18));
        m_back->setCursor(Qt::PointingHandCursor);
        connect(m_back, &QToolButton::clicked, this, &TitleRowWidget::goBack);
        row->addWidget(m_back);
    }

    // A titleKey wins over a title. Its translation is looked up again in applyStyle(), while a
    // plain title stays as given.
    m_title = new ElidedLabel(m_params.titleKey.isEmpty() ? m_params.title : getTranslated(m_params.titleKey));
    m_title->setObjectName(QStringLiteral("titleRowTitle"));
    // The title takes its whole width when there is room and is the first to give way
    // (with an ellipsis) when there is not; the countdown and the link never shrink.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_title, 0);

    row->addSpacing(5);
    if (m_params.isFlash) {
        // Gets the picture's size without decoding it. A picture of 200 by 160 gives edge 40: the
        // pixmap is fitted into 80 by 80 and shown in a label of 50 by 40, which leaves spare
        // pixels for dense screens. Without a readable size the label is 48 by 48.
        const QSize own = QImageReader(WidgetStyle::assetPath(kFlashPicture)).size();
        const int edge = own.isValid() ? own.height() / 4 : 48;
        auto *flash = new QLabel;
        flash->setObjectName(QStringLiteral("titleRowFlash"));
        flash->setPixmap(QPixmap(WidgetStyle::assetPath(kFlashPicture))
                             .scaled(edge * 2, edge * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        flash->setScaledContents(true);
        flash->setFixedSize(own.isValid() ? own / 4 : QSize(edge, edge));
        row->addWidget(flash);
    }

    // The countdown takes the width between the title and the action, centred in it.
    m_countdown = new QWidget;
    m_countdown->setObjectName(QStringLiteral("titleRowCountdownArea"));
    auto *area = new QHBoxLayout(m_countdown);
    area->setContentsMargins(0, 0, 0, 0);
    // Only this inner widget is hidden when there is no countdown; the outer one keeps its stretch
    // and so holds the action at the far end.
    m_countdownBody = new QWidget;
    m_countdownBody->setObjectName(QStringLiteral("titleRowCountdown"));
    area->addWidget(m_countdownBody, 0, Qt::AlignCenter);
    auto *countdownRow = new QHBoxLayout(m_countdownBody);
    countdownRow->setContentsMargins(5, 10, 5, 10);
    countdownRow->setSpacing(0);
    // This order is shared with numbers in setEventDuration() and units in applyStyle(), which
    // reach the boxes by index.
    const QStringList units{QStringLiteral("day"), QStringLiteral("hour"), QStringLiteral("min"), QStringLiteral("sec")};
    for (int i = 0; i < units.size(); ++i) {
        if (i > 0) {
            auto *separator = new QLabel(m_params.isFlash ? QString() : QStringLiteral(":"));
            separator->setObjectName(QStringLiteral("titleRowSeparator"));
            separator->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            separator->setContentsMargins(0, 10, 0, 0);
            m_separators.append(separator);
            countdownRow->addWidget(separator, 0, Qt::AlignTop);
        }
        auto *box = new TimerBox(0, getTranslated(units[i]), m_params.isDetailsPage);
        m_boxes.append(box);
        countdownRow->addWidget(box, 0, Qt::AlignTop);
    }
    row->addWidget(m_countdown, 1);

    // A flash row gets an arrow, another row the text link; without onTap neither is made, so the
    // click handlers call it unchecked.
    if (m_params.onTap && m_params.isFlash) {
        m_flashArrow = new QToolButton;
        m_flashArrow->setObjectName(QStringLiteral("titleRowArrow"));
        m_flashArrow->setAutoRaise(true);
        m_flashArrow->setFixedSize(20, 20);
        m_flashArrow->setIconSize(QSize(16, 16));
        m_flashArrow->setCursor(Qt::PointingHandCursor);
        connect(m_flashArrow, &QToolButton::clicked, this, [this] { m_params.onTap(); });
        row->addWidget(m_flashArrow);
    } else if (m_params.onTap) {
        m_viewAll = new QToolButton;
        m_viewAll->setObjectName(QStringLiteral("titleRowViewAll"));
        m_viewAll->setAutoRaise(true);
        m_viewAll->setCursor(Qt::PointingHandCursor);
        m_viewAll->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        connect(m_viewAll, &QToolButton::clicked, this, [this] { m_params.onTap(); });
        row->addWidget(m_viewAll);
    }

    connect(&m_ticker, &QTimer::timeout, this, &TitleRowWidget::tick);
    // Needs the boxes and the countdown body, so it comes after they are made.
    setEventDuration(m_params.eventDuration);
    applyStyle();
}

void TitleRowWidget::setEventDuration(std::optional<std::chrono::milliseconds> duration)
{
    const bool hadCountdown = m_params.eventDuration.has_value();
    m_params.eventDuration = duration;
    const CountdownValues values = duration ? countdownValues(*duration) : CountdownValues{};
    const qint64 numbers[] = {values.days, values.hours, values.minutes, values.seconds};
    // Days are 64-bit and can exceed an int for an extreme duration; they are capped rather than
    // wrapped.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setValue(int(qMin<qint64>(numbers[i], std::numeric_limits<int>::max())));
    m_countdownBody->setVisible(duration.has_value());
    // The countdown and the shapes behind it came or went: the whole row changes.
    if (hadCountdown != duration.has_value())
        update();
}

void TitleRowWidget::setCountdownSource(CountdownSource source, std::chrono::milliseconds interval)
{
    // The first value shows at once, not after one interval. An empty source makes tick() do
    // nothing and updateTicker() stop the timer, so the last duration stays on show.
    m_source = std::move(source);
    m_ticker.setInterval(interval);
    tick();
    updateTicker();
}

void TitleRowWidget::tick()
{
    if (m_source)
        setEventDuration(m_source());
}

void TitleRowWidget::updateTicker()
{
    // isVisible() is also false while an ancestor is hidden, so a row on a hidden page does not
    // tick.
    const bool wanted = m_source && isVisible();
    if (wanted && !m_ticker.isActive())
        m_ticker.start();
    else if (!wanted)
        m_ticker.stop();
}

void TitleRowWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What passed while hidden shows at once.
    tick();
    updateTicker();
}

void TitleRowWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTicker();
}

void TitleRowWidget::goBack()
{
    // Alone on its navigator the row does nothing, unlike StartRoutes::leavePage(), which then
    // opens a dashboard.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        if (navigator->canPop())
            navigator->pop();
}

bool TitleRowWidget::showsShapes() const
{
    return m_params.eventDuration.has_value() && !WidgetStyle::isDark(this);
}

void TitleRowWidget::applyStyle()
{
    const QColor text = m_params.isFlash ? QColor(Qt::white) : WidgetStyle::textColor(this);
    m_title->setFont(WidgetStyle::font(m_params.isFlash ? WidgetStyle::fontSizeSmall() : WidgetStyle::fontSizeLarge(),
                                       QFont::Bold));
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, text);
    m_title->setPalette(titlePalette);

    const QColor primary = WidgetStyle::schemePrimary(this);
    for (QLabel *separator : std::as_const(m_separators)) {
        separator->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
        QPalette pal = separator->palette();
        pal.setColor(QPalette::WindowText, primary);
        separator->setPalette(pal);
    }
    if (m_back) {
        // White on the flash banner; on a plain page the chevron takes the text colour
        // so that it can be seen.
        m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), text, 18, layoutDirection()));
        m_back->setToolTip(getTranslated("back"));
        m_back->setAccessibleName(getTranslated("back"));
    }
    if (m_flashArrow) {
        m_flashArrow->setIcon(
            MaterialIcons::icon(QStringLiteral("arrow_forward_ios"), Qt::white, 16, layoutDirection()));
        m_flashArrow->setAccessibleName(getTranslated("VIEW_ALL"));
        m_flashArrow->setToolTip(getTranslated("VIEW_ALL"));
    }
    if (m_viewAll) {
        m_viewAll->setText(m_params.isDetailsPage ? QString() : getTranslated("VIEW_ALL"));
        m_viewAll->setAccessibleName(getTranslated("VIEW_ALL"));
        // Setting a sheet replaces the former one, so border and padding are written again with
        // each new colour.
        m_viewAll->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent;"
                                                " padding: 4px 16px; }")
                                     .arg(styleSheetColor(primary)));
    }
    const QStringList units{QStringLiteral("day"), QStringLiteral("hour"), QStringLiteral("min"), QStringLiteral("sec")};
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setLabel(getTranslated(units[i]));
    if (!m_params.titleKey.isEmpty())
        m_title->setText(getTranslated(m_params.titleKey));
    update();
}

void TitleRowWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (m_params.isFlash) {
        QPainterPath banner;
        banner.addRoundedRect(box, 10, 10);
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0.0, QColor::fromRgba(0xFF0D5670));
        gradient.setColorAt(0.5, QColor::fromRgba(0xFF176D86));
        gradient.setColorAt(1.0, QColor::fromRgba(0xFFC9AE53));
        p.fillPath(banner, gradient);
        // Set after the banner is filled, so the shapes drawn below are cut at its rounded
        // corners.
        p.setClipPath(banner);
    }
    // A picture that could not be loaded gives a null pixmap; the row is then painted without
    // shapes.
    if (!showsShapes() || shapePixmap().isNull())
        return;
    // Three faint shapes: at the bottom left, a third of the way across, and at the
    // top right.
    const int edge = qMax(24, qMin(height(), 90));
    const QSize size(edge, edge);
    // Scaled in device pixels: an edge of 50 at a ratio of 2 gives 100, drawn into a 50 px
    // rectangle, so it stays sharp.
    const QPixmap shape = shapePixmap().scaled(size * devicePixelRatioF(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
    const QRect first(QPoint(0, height() - edge), size);
    const QRect second(QPoint(width() / 3, 0), size);
    const QRect third(QPoint(width() - edge, 0), size);
    // Each opacity replaces the one before; they do not multiply.
    p.setOpacity(0.05);
    p.drawPixmap(first, shape);
    p.setOpacity(0.15);
    p.drawPixmap(second, shape);
    p.setOpacity(0.17);
    p.drawPixmap(third, shape);
}

void TitleRowWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
        // applyStyle() changes the palettes, fonts and style sheets of the children, not of the
        // row, so it does not bring these events back here.
        applyStyle();
        break;
    default:
        break;
    }
}

#include "moc_title_row_widget.cpp"
