#pragma once
#include <QColor>
#include <QWidget>

#include <optional>

class ElidedLabel;
class QLabel;

// A row of a small mark and a text of at most two lines: the mark is the asset
// picture tinted with the primary colour at half, or else the named icon (white on a
// dark theme, the primary colour at 30 % on a light one). A title row is larger.
class IconWithTextRowWidget final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString text{};
        QString icon{};  // a Material icon's name
        QString image{}; // an asset picture, taking the icon's place
        std::optional<QColor> textColor{};
        bool isTitle = false;
    };

    explicit IconWithTextRowWidget(Params params, QWidget *parent = nullptr);

    void setText(const QString &text);
    ElidedLabel *textLabel() const { return m_text; }
    QLabel *mark() const { return m_mark; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    Params m_params;
    QLabel *m_mark;
    ElidedLabel *m_text;
};
