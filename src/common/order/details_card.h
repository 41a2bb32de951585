#pragma once
#include <QWidget>

// A section of the order's page on a card: the card colour, rounded corners and a soft
// shadow, optionally with a faint picture laid over its whole face.
class DetailsCard : public QWidget
{
    Q_OBJECT
public:
    explicit DetailsCard(QWidget *parent = nullptr);

    void setBackgroundPicture(const QString &assetPath);
    // A card that takes taps shows a primary edge under the mouse and with the focus.
    void setInteractive(bool interactive);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
    bool m_interactive = false;
};

// A thin line across a card.
QWidget *detailsDivider(QWidget *parent = nullptr);
// Left to right inside a page of either direction: a phone number, a code.
QString leftToRight(const QString &text);
