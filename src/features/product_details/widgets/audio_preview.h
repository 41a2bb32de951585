#pragma once
#include <QWidget>

#include <chrono>

class PreviewMediaPlayer;
class QLabel;
class QSlider;
class QToolButton;

// A preview sound: a play/pause button, a slider in whole seconds and the position and
// length as mm:ss. The playing flag follows the button alone, so a sound played to its
// end still shows "pause" until pressed. The player goes with the dialog.
class AudioPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit AudioPreview(const QString &path, QWidget *parent = nullptr);
    ~AudioPreview() override;

    // Minutes and seconds, each two digits; hours are dropped (1 h 5 min is "05:00").
    static QString formatDuration(std::chrono::milliseconds duration);

    PreviewMediaPlayer *player() const { return m_player; }
    bool isPlaying() const { return m_isPlaying; }
    std::chrono::milliseconds duration() const { return m_duration; }
    std::chrono::milliseconds position() const { return m_position; }
    QToolButton *playPauseButton() const { return m_playPause; }
    QSlider *slider() const { return m_slider; }
    QLabel *positionLabel() const { return m_positionLabel; }
    QLabel *durationLabel() const { return m_durationLabel; }

    void playPause();

private:
    void refresh();

    PreviewMediaPlayer *m_player;
    bool m_isPlaying = false;
    std::chrono::milliseconds m_duration{0};
    std::chrono::milliseconds m_position{0};
    QToolButton *m_playPause;
    QSlider *m_slider;
    QLabel *m_positionLabel;
    QLabel *m_durationLabel;
};
