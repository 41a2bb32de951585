#pragma once
#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

// A bullet line: a small round dot in its colour, then the text (in its colour, else the
// page's), wrapped over as many lines as it needs.
class PointWithTextWidget final : public QWidget
{
    Q_OBJECT
public:
    PointWithTextWidget(const QString &text, QColor dotColor, std::optional<QColor> textColor = std::nullopt,
                        QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QColor dotColor() const { return m_dotColor; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QColor m_dotColor;
    std::optional<QColor> m_textColor;
    QLabel *m_label;
    QWidget *m_dot = nullptr;
};
