#pragma once
#include <QAbstractButton>
#include <QWidget>

class QFrame;
class QLabel;

// The home's search box: a look-alike of a search field (the hint, and a search button
// at the end) with no action of its own; the homes place it in a SearchHomeTapArea.
class SearchHomePageWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int boxHeight = 60;
    static constexpr int sideSpace = 16;
    static constexpr int verticalSpace = 12;
    // Inside the box: at the side where reading starts, and at the other.
    static constexpr int readingStartSpace = 16;
    static constexpr int otherSideSpace = 5;

    explicit SearchHomePageWidget(QWidget *parent = nullptr);

    QFrame *box() const { return m_box; }
    QLabel *hintLabel() const { return m_hint; }
    QLabel *searchIcon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void applyMargins();

    QFrame *m_box;
    QLabel *m_hint;
    QLabel *m_icon;
};

// The tap area around the home's search box: a tap (or Enter on it) opens the search.
class SearchHomeTapArea final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SearchHomeTapArea(QWidget *parent = nullptr);

    SearchHomePageWidget *searchBox() const { return m_box; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchHomePageWidget *m_box;
};
