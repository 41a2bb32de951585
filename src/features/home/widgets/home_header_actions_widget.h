#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>

class WishedProducts;

// One round button of the home's app bar: an icon in a circle, with a count badge on
// its upper end corner while the count is above 0.
class _HeaderActionButton final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int diameter = 48;
    static constexpr int iconSize = 24;

    _HeaderActionButton(const QString &label, std::function<void()> onTap, const QIcon &icon, int count,
                        QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    int count() const { return m_count; }
    // Redraws only when the count differs from the one shown.
    void setCount(int count);
    void setActionIcon(const QIcon &icon);
    // What the badge shows for `count`: nothing at 0, the count up to 99, then "99+".
    static QString badgeText(int count);
    // Where the badge is drawn now (empty without a badge).
    QRect badgeRect() const;
    QColor surfaceColor() const { return m_surface; }

    QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor targetSurface() const;

    QString m_label;
    QIcon m_icon;
    int m_count = 0;
    QColor m_surface;
    QVariantAnimation m_surfaceFade;
};

// The wishlist and offers buttons at the end of each home's app bar. The wishlist
// button counts the wished products; the row follows that number alone, so the other
// changes of the wishlist (a heart waiting for the shop's answer) draw nothing.
class HomeHeaderActions final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int endSpace = 16;
    static constexpr int spacing = 8;

    explicit HomeHeaderActions(QWidget *parent = nullptr);

    _HeaderActionButton *wishlistButton() const { return m_wishlist; }
    _HeaderActionButton *offersButton() const { return m_offers; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyMargins();
    void applyTexts();
    void wishlistChanged();
    void open(const QString &route);

    QPointer<WishedProducts> m_wishes;
    _HeaderActionButton *m_wishlist;
    _HeaderActionButton *m_offers;
};
