#pragma once
#include <QWidget>
#include <optional>

class LineDashedWidget;
class QLabel;

// One step of an order's timeline, 100 high: the step's icon on a faint tile, its title
// and, when given, the date; a dashed line under the tile leads to the next step unless
// this is the last; an active step is coloured and ends with a tick.
class StatusStepperWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 100;
    static constexpr int kTile = 50;
    static constexpr int kIcon = 30;

    struct Params
    {
        QString title; // translated
        bool isLastStep = false;
        QString icon; // asset path
        bool isActive = false;
        std::optional<QString> dateTime; // the shop's "created_at"
    };

    explicit StatusStepperWidget(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    bool isActive() const { return m_params.isActive; }
    // The icon's colour (and the line's): white or the primary colour while active,
    // the hint colour (fainter in the dark look) while not.
    QColor iconColor() const;
    QLabel *titleLabel() const { return m_title; }
    // The date as written; none without a date.
    QLabel *dateLabel() const { return m_date; }
    LineDashedWidget *dashedLine() const { return m_line; }
    QLabel *checkMark() const { return m_check; }
    QWidget *iconTile() const { return m_tile; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    Params m_params;
    QWidget *m_tile;
    LineDashedWidget *m_line = nullptr;
    QLabel *m_title;
    QLabel *m_date = nullptr;
    QLabel *m_dateIcon = nullptr;
    QLabel *m_check = nullptr;
};
