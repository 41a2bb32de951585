#pragma once
#include <QScrollArea>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The picture of one introduction page in a rounded square, with the page's icon in a
// badge at its corner. The square is smaller on narrow pages.
class OnBoardingIconTile final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLargeSide = 200;
    static constexpr int kSmallSide = 140;

    explicit OnBoardingIconTile(int pageIndex, QWidget *parent = nullptr);

    // "devices", "verified_user", "local_shipping" by page index modulo 3.
    static QString iconNameFor(int pageIndex);
    static QString picturePathFor(int pageIndex);

    QString iconName() const { return m_iconName; }
    QString picturePath() const { return m_picturePath; }
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    int side() const { return m_compact ? kSmallSide : kLargeSide; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_iconName;
    QString m_picturePath;
    bool m_compact = false;
};

// One introduction page: the tile, the title in bold and the description, centred,
// and scrolling upright when the window is too low for them.
class OnBoardingPageView final : public QScrollArea
{
    Q_OBJECT
public:
    // Pages at least this wide get the large tile.
    static constexpr int kWideFrom = 400;

    OnBoardingPageView(int pageIndex, const QString &title, const QString &description, QWidget *parent = nullptr);

    OnBoardingIconTile *tile() const { return m_tile; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *descriptionLabel() const { return m_description; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QVBoxLayout *m_column = nullptr;
    OnBoardingIconTile *m_tile;
    QLabel *m_title;
    QLabel *m_description;
};
