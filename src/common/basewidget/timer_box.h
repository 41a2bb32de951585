#pragma once
#include <QWidget>
#include <optional>

// One unit of a countdown: the value in a small circle with its unit under it. A new
// value repaints this box alone.
class TimerBox : public QWidget
{
    Q_OBJECT
public:
    TimerBox(int value, QString label, std::optional<bool> isDetailsPage = std::nullopt, QWidget *parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    // The value as shown: two digits at least ("07", "00"), more when it needs them.
    QString valueText() const { return formatValue(m_value); }
    static QString formatValue(int value);

    // The colours of the circle, the value and the label in the current look.
    QColor circleColor() const;
    QColor valueColor() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_value;
    QString m_label;
    std::optional<bool> m_isDetailsPage;
};
