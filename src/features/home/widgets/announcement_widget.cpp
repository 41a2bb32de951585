/*
 * Turns the shop configuration's announcement into a closable bar and keeps the page's space for
 * it in step. AnnouncementHolder::redraw runs at construction and whenever the configuration
 * reports a change: it tests the record with isPlaced, compares it with the bar on show, and
 * builds, replaces or removes an AnnouncementWidget. A bar holds its own copy of the record and
 * does not update its text, so new contents mean a new bar. The close button calls
 * SplashFeature::toggleAnnouncement and leaves the removal to the holder's redraw. applyStyle
 * derives m_colors from the record and the palette, and paintEvent fills the background from it.
 */
#include "features/home/widgets/announcement_widget.h"

#include "app_context.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "features/home/widgets/marque_text_widget.h"
#include "features/splash/splash_routes.h"
#include "helper/color_helper.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCloseWidth = 40;
constexpr int kClosePadding = 10;
constexpr int kTextStartSpace = 15;

} // namespace

AnnouncementWidget::AnnouncementWidget(const Announcement &announcement, QWidget *parent)
    : QFrame(parent), m_announcement(announcement)
{
    setObjectName(QStringLiteral("AnnouncementWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const QString text = announcement.announcement.value_or(QString());
    m_text = new QLabel(text);
    m_text->setObjectName(QStringLiteral("announcementText"));
    m_text->setWordWrap(false);
    // The text comes from the configuration; as plain text, markup in it shows as written instead
    // of being rendered.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Space on both sides: an Arabic text starts at the right edge, and without it
    // touched the bar's edge.
    m_text->setContentsMargins(kTextStartSpace, 0, kTextStartSpace, 0);
    const std::chrono::milliseconds duration = scrollDuration(text);
    m_marquee = new MarqueeWidget(m_text, Qt::Horizontal, duration, duration, std::chrono::milliseconds(0), this);
    row->addWidget(m_marquee, 1);

    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("announcementClose"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedWidth(kCloseWidth);
    m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_close->setMinimumHeight(24 + 2 * kClosePadding);
    // 40 less a padding of 10 on either side leaves an icon of 20, the size applyStyle requests as
    // well.
    m_close->setIconSize(QSize(kCloseWidth - 2 * kClosePadding, kCloseWidth - 2 * kClosePadding));
    row->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, [] {
        SplashFeature::toggleAnnouncement();
    });
    // Sets fonts, colours and texts on both the label and the button, so it has to come after they
    // exist.
    applyStyle();
}

std::chrono::seconds AnnouncementWidget::scrollDuration(const QString &text)
{
    // In whole numbers: 0.15 × n in floating point lands a hair above or below the
    // exact value for some n, and rounding up would then add a whole second.
    const qint64 units = text.size();
    // Adding 99 before the integer division rounds up: 20 units give (300 + 99) / 100 = 3 s, 21
    // units give (315 + 99) / 100 = 4 s, and an empty text gives 0.
    return std::chrono::seconds((units * 15 + 99) / 100);
}

std::optional<QColor> AnnouncementWidget::readColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    static const QRegularExpression full(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    static const QRegularExpression shortForm(QStringLiteral("^#([0-9A-Fa-f])([0-9A-Fa-f])([0-9A-Fa-f])$"));
    const QString code = text->trimmed();
    if (full.match(code).hasMatch())
        return ColorHelper::hexCodeToColor(code);
    const QRegularExpressionMatch match = shortForm.match(code);
    if (match.hasMatch()) {
        // Each digit is doubled, so "#1a2" becomes "#11aa22".
        const QString expanded = QStringLiteral("#%1%1%2%2%3%3").arg(match.captured(1), match.captured(2), match.captured(3));
        return ColorHelper::hexCodeToColor(expanded);
    }
    return std::nullopt;
}

AnnouncementWidget::Colors AnnouncementWidget::colorsOf(const Announcement &announcement, const QColor &primary)
{
    const std::optional<QColor> background = readColor(announcement.color);
    const std::optional<QColor> text = readColor(announcement.text_color);
    // One readable colour is not enough: a background of "#123456" with no text colour still ends
    // in primary and white.
    if (background && text)
        return {*background, *text};
    return {primary, QColor(Qt::white)};
}

bool AnnouncementWidget::isPlaced(const std::optional<Announcement> &announcement, bool switchOn)
{
    // The last test asks whether a text is present, not whether it has characters. A missing
    // record stops the chain before it is dereferenced.
    return switchOn && announcement && announcement->status == QLatin1String("1") && announcement->announcement;
}

void AnnouncementWidget::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

void AnnouncementWidget::paintEvent(QPaintEvent *)
{
    // Painted rather than styled: a style sheet of its own would change the bar's
    // palette, which restyles the bar again.
    QPainter(this).fillRect(rect(), m_colors.background);
}

void AnnouncementWidget::applyStyle()
{
    // Worked out again on every restyle, because the fallback pair follows the palette's primary
    // colour.
    m_colors = colorsOf(m_announcement, WidgetStyle::primary(this));
    update();
    m_text->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_text->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(ColorHelper::css(m_colors.text)));
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("clear"), m_colors.text, kCloseWidth - 2 * kClosePadding));
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: %1px; }")
                               .arg(kClosePadding));
    m_close->setToolTip(getTranslated("close"));
    m_close->setAccessibleName(getTranslated("close"));
}

AnnouncementHolder::AnnouncementHolder(QWidget *parent) : QWidget(parent), m_splash(runController<ShopConfiguration>())
{
    setObjectName(QStringLiteral("AnnouncementHolder"));
    // Starts collapsed: redraw returns early, without setting a height, when there is no bar and
    // none is wanted.
    setFixedHeight(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_splash)
        connect(m_splash, &ChangeNotifier::changed, this, &AnnouncementHolder::redraw);
    // A barChanged emitted here comes before anyone can connect to it, so an owner has to read
    // bar() or the height for the first state.
    redraw();
}

void AnnouncementHolder::redraw()
{
    const std::optional<Announcement> record =
        m_splash && m_splash->configModel ? m_splash->configModel->announcement : std::nullopt;
    const bool placed = m_splash && AnnouncementWidget::isPlaced(record, SplashFeature::announcementOn());
    // Dereferences record unchecked, so it may run only when placed is true, which isPlaced grants
    // just for a record that exists.
    const auto same = [&record](const AnnouncementWidget *bar) {
        const Announcement &shown = bar->announcement();
        return shown.announcement == record->announcement && shown.color == record->color
               && shown.text_color == record->text_color;
    };
    // A change elsewhere in the configuration leaves the bar alone; rebuilding it would start the
    // marquee afresh.
    if (placed && m_bar && same(m_bar))
        return;
    if (!placed && !m_bar)
        return;
    if (m_bar) {
        // Gone from the screen now; deleted once the click that closed it has returned.
        m_bar->hide();
        layout()->removeWidget(m_bar);
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    if (placed) {
        m_bar = new AnnouncementWidget(*record, this);
        layout()->addWidget(m_bar);
    }
    // m_bar is null here unless a new bar was just built, so a removed bar gives its height back
    // to the page.
    setFixedHeight(m_bar ? m_bar->sizeHint().height() : 0);
    Q_EMIT barChanged();
}

#include "moc_announcement_widget.cpp"
