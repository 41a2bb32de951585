#pragma once
#include <QColor>
#include <QWidget>

class ElidedLabel;
class QLabel;

// One row of a refund's log: the translated label and " : " in the hint colour, then the
// value capitalised, bold, on at most two lines, coloured by the value as received
// ("Pending" the primary colour, "Refunded" and "Approved" green, "Rejected" the error
// colour, anything else grey; the comparison is exact, so "refunded" is grey).
class ItemWidget final : public QWidget
{
    Q_OBJECT
public:
    // `statusValue` is the entry's status, which colours every row of its entry.
    ItemWidget(const char *labelKey, const QString &value, const QString &statusValue, QWidget *parent = nullptr);

    static QColor valueColor(const QString &statusValue, const QWidget *widget);

    QLabel *label() const { return m_label; }
    ElidedLabel *value() const { return m_value; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    const char *m_labelKey;
    QString m_status;
    QLabel *m_label;
    ElidedLabel *m_value;
};
