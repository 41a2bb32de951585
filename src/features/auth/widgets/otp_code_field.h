#pragma once
#include <QVariantAnimation>
#include <QWidget>

// The six-cell code field of the verification page: digits only, always left to
// right, each new digit fading in; pasting a text with six digits fills it at once.
class OtpCodeField final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kCell = 45;
    static constexpr int kGap = 8;
    static constexpr int kFadeMs = 300;

    explicit OtpCodeField(QWidget *parent = nullptr);

    QString code() const { return m_code; }
    // As the program (not the user): no changed().
    void setCode(const QString &code);
    // What a paste of `text` does: six or more digits fill the field with the first
    // six; fewer are added after what is typed, as far as there is room.
    void paste(const QString &text);
    // The opacity the cell's digit is drawn with now (1 once its fade is over).
    qreal digitOpacity(int cell) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // Every change the user made, with the whole code.
    void changed(const QString &code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void edit(const QString &code);
    static QString digitsOf(const QString &text);

    QString m_code;
    int m_fadingCell = -1;
    QVariantAnimation m_fade;
};
