#pragma once
#include "common/basewidget/tick_box.h"

#include <QAbstractButton>
#include <QWidget>

class QVBoxLayout;

// A tappable line of two texts: a plain lead in the body colour and an emphasised
// part after it (underlined in the primary colour, or bold), as the sign-in pages
// write their "sign up here" and "continue as guest" links.
class TextLinkButton final : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Emphasis { underlinedPrimary, bold, primary };

    explicit TextLinkButton(Emphasis emphasis, QWidget *parent = nullptr);
    void setTexts(const QString &lead, const QString &emphasised);
    QString lead() const { return m_lead; }
    QString emphasised() const { return m_emphasised; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont leadFont() const;
    QFont emphasisFont() const;

    Emphasis m_emphasis;
    QString m_lead;
    QString m_emphasised;
};

// Where a sign-in form sits: across the whole width on narrow windows, and on wider
// ones (above `breakpoint`) in a card of `cardWidth` with rounded corners and a soft
// shadow, centred.
class AuthCard final : public QWidget
{
    Q_OBJECT
public:
    AuthCard(int cardWidth, int breakpoint, int padding, QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }
    bool isCard() const { return m_card; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();

    int m_cardWidth;
    int m_breakpoint;
    int m_padding;
    bool m_card = false;
    QWidget *m_inner;
    QVBoxLayout *m_content;
};

// A frameless area that scrolls `content` vertically (never sideways), drawn on the
// page's own background.
class QScrollArea;
QScrollArea *makeVerticalScroll(QWidget *content);
// The same filling `owner` (which has no layout yet); gives the content to fill.
QWidget *fillWithVerticalScroll(QWidget *owner);

// A back arrow for the top start corner of a page without an app bar.
class QToolButton;
QToolButton *makeBackArrow(QWidget *parent);
// The shop's logo, 140 by 50, always laid out left to right.
QWidget *makeAuthLogo(QWidget *parent = nullptr);

// A line across with a text in its middle ("OR", "or sign in with").
class TextDivider final : public QWidget
{
    Q_OBJECT
public:
    explicit TextDivider(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
