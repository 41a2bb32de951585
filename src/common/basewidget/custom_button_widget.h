#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>
#include <functional>
#include <optional>

struct CustomButtonParams
{
    // None: the button cannot be tapped and shows the disabled colour.
    std::function<void()> onTap{};
    QString buttonLabel{};
    // Orange instead of the primary colour when no background colour is given.
    bool isBuy = false;
    // A 1-wide border; makes the default corner radius 5 instead of 10.
    bool isBorder = false;
    std::optional<QColor> backgroundColor{};
    // None: white.
    std::optional<QColor> textColor{};
    // None: the primary colour.
    std::optional<QColor> borderColor{};
    QColor loaderColor = Qt::white;
    std::optional<qreal> radius{};
    // None: 16.
    std::optional<qreal> fontSize{};
    // An asset picture before the label.
    QString leftIcon{};
    bool isLoading = false;
};

// The program's button: a 45-high box with the label (and an optional picture before
// it), an optional border, and a loading state that shows a spinner with "loading"
// and refuses taps while keeping its colour.
class CustomButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Params = CustomButtonParams;

    static constexpr int kHeight = 45;
    static constexpr QRgb kBuyColor = 0xFFFE961C;

    explicit CustomButton(const Params &params = {}, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool hasOnTap() const { return bool(m_params.onTap); }
    void setButtonLabel(const QString &label);
    QString buttonLabel() const { return m_params.buttonLabel; }
    void setLoading(bool loading);
    bool isLoading() const { return m_params.isLoading; }
    void setBackgroundColor(std::optional<QColor> color);
    void setTextColor(std::optional<QColor> color);
    const Params &params() const { return m_params; }

    // What the button draws with now.
    QColor backgroundColor() const;
    QColor labelColor() const;
    qreal cornerRadius() const;
    // The text on the face: the label, or the translation of "loading".
    QString faceText() const;
    // The face text as it is drawn at the button's width: whole, in a smaller font, or
    // cut short when even the smallest does not fit.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A tap that the button accepted (never while loading or without onTap).
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void onClicked();
    void updateSpinner();
    void updateAccessibility();
    QFont labelFont() const;
    // The room for the text beside the icon or spinner.
    qreal textRoom() const;
    // The font the face text is drawn in, shrunk to textRoom() where it can be.
    QFont fittedFont() const;

    Params m_params;
    QVariantAnimation m_spin;
    qreal m_angle = 0.0;
    bool m_hovered = false;
};
