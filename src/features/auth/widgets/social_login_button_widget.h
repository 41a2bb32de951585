#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <optional>

struct SocialLoginButtonWidgetParams
{
    std::optional<QString> text{};
    QString image{};
    std::optional<QColor> color{};
    // None: 10 above and below.
    std::optional<QMargins> padding{};
};

// A tile for one outside account: a faint background, a thin border, rounded
// corners, and centred in it the account's icon (larger on tablet widths, tinted when
// a colour is given) and, when given, its label in bold on one line.
class SocialLoginButtonWidget final : public QAbstractButton
{
    Q_OBJECT
public:
    using Params = SocialLoginButtonWidgetParams;
    explicit SocialLoginButtonWidget(const Params &params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    int iconSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    Params m_params;
};
