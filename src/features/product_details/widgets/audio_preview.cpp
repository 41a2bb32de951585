/*
 * Plays a preview sound and shows its progress. The button and the slider send commands to the
 * player, and the player's duration and position signals come back as stored copies that refresh()
 * draws. Because drawing reads those copies, the slider follows what the player reports and not
 * what was asked of it. The player belongs to the widget and is released before the widget's
 * children are destroyed.
 */
#include "features/product_details/widgets/audio_preview.h"

#include "common/basewidget/widget_style.h"
#include "features/product_details/widgets/preview_media_player.h"
#include "helper/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Whole seconds are cut off, not rounded: 125900 ms is 125 s, so 2 minutes and 5 seconds, shown as
// "02:05".
QString AudioPreview::formatDuration(std::chrono::milliseconds duration)
{
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits((seconds / 60) % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

AudioPreview::AudioPreview(const QString &path, QWidget *parent)
    : QWidget(parent), m_player(PreviewMediaPlayers::create(QUrl(path), PreviewMediaPlayers::Kind::audio)),
      m_playPause(new QToolButton), m_slider(new QSlider(Qt::Horizontal)), m_positionLabel(new QLabel),
      m_durationLabel(new QLabel)
{
    setObjectName(QStringLiteral("audioPreview"));
    // The player is created without a parent; taking it as a child ties its lifetime to this
    // widget.
    m_player->setParent(this);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("audioBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#audioBox { background: %1; border-radius: 8px; }")
                           .arg(WidgetStyle::cardColor(this).name()));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 10);
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    m_playPause->setObjectName(QStringLiteral("audioPlayPause"));
    m_playPause->setCursor(Qt::PointingHandCursor);
    m_playPause->setIconSize(QSize(28, 28));
    m_playPause->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_slider->setObjectName(QStringLiteral("audioSlider"));
    // Time runs from left to right in right-to-left languages too, so the layout is not mirrored.
    m_slider->setLayoutDirection(Qt::LeftToRight);
    // Until the player reports a length there is nowhere to seek to, so the handle stays at 0.
    m_slider->setRange(0, 0);
    const QColor primary = WidgetStyle::primary(this);
    const QColor hint = WidgetStyle::hintColor(this);
    m_slider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %2; border-radius: 2px; }"
                                           "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                                           "QSlider::handle:horizontal { background: %1; width: 14px; margin: -5px 0; border-radius: 7px; }")
                                .arg(primary.name(), hint.name()));
    row->addWidget(m_playPause);
    row->addWidget(m_slider, 1);
    column->addLayout(row);
    auto *times = new QHBoxLayout;
    times->setSpacing(10);
    times->addStretch(1);
    for (QLabel *label : {m_positionLabel, m_durationLabel}) {
        label->setLayoutDirection(Qt::LeftToRight);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::textColor(this).name()));
        times->addWidget(label);
    }
    m_positionLabel->setObjectName(QStringLiteral("audioPosition"));
    m_durationLabel->setObjectName(QStringLiteral("audioDuration"));
    times->addStretch(1);
    column->addLayout(times);

    connect(m_playPause, &QToolButton::clicked, this, &AudioPreview::playPause);
    connect(m_player, &PreviewMediaPlayer::durationChanged, this, [this] {
        m_duration = m_player->duration();
        refresh();
    });
    connect(m_player, &PreviewMediaPlayer::positionChanged, this, [this] {
        m_position = m_player->position();
        refresh();
    });
    // The slider seeks to whole seconds.
    connect(m_slider, &QSlider::sliderMoved, this,
            [this](int seconds) { m_player->seek(std::chrono::seconds(seconds)); });
    // Covers keyboard steps and clicks on the groove. Dragging arrives as SliderMove and is left
    // to the connection above, which avoids seeking twice. The slider position is read because
    // value() is not yet updated when this signal comes.
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            m_player->seek(std::chrono::seconds(m_slider->sliderPosition()));
    });
    refresh();
}

AudioPreview::~AudioPreview()
{
    // Runs while the player still exists, as child objects are deleted after this body.
    m_player->release();
}

// The flag flips at once without waiting for the player to confirm, and refresh() then swaps the
// icon.
void AudioPreview::playPause()
{
    if (m_isPlaying)
        m_player->pause();
    else
        m_player->play();
    m_isPlaying = !m_isPlaying;
    refresh();
}

void AudioPreview::refresh()
{
    // The icon shows what the next press does, not the present state.
    m_playPause->setIcon(MaterialIcons::icon(m_isPlaying ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                                             WidgetStyle::primary(this), 28));
    const int total = int(std::chrono::duration_cast<std::chrono::seconds>(m_duration).count());
    const int at = int(std::chrono::duration_cast<std::chrono::seconds>(m_position).count());
    // While the handle is held, updates from playback would pull it away from the pointer, so the
    // slider is left alone; the time labels still move on.
    if (!m_slider->isSliderDown()) {
        // Keeps range and value changes that come from the player from being reported as the
        // user's.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(0, std::max(0, total));
        // A position past the known length stops at the end: 13 s of a 12 s sound shows 12.
        m_slider->setValue(std::min(at, std::max(0, total)));
    }
    m_positionLabel->setText(formatDuration(m_position));
    m_durationLabel->setText(formatDuration(m_duration));
}

#include "moc_audio_preview.cpp"
