#pragma once
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QWidget>
#include <functional>

class ElidedLabel;
class QLabel;
class QToolButton;

struct ClearanceTitleRowWidgetParams
{
    // Already translated.
    QString title{};
    // What "view all" opens; none: the link does nothing.
    std::function<void()> onTap{};
    // The home section's look (a picture and "save more"); else the shop section's.
    bool isHome = true;
    // A translation key to title the row with instead of `title`: the row then follows
    // a change of language.
    QString titleKey{};
};

// The heading of the clearance sections: the title and "view all" over a decorative
// background at the reading-start edge. The home look has a picture and a "save more"
// label; the shop look a painted ribbon (left to right) or a picture (right to left).
// The pictures run the other way in right-to-left layouts.
class ClearanceTitleRowWidget final : public QWidget
{
    Q_OBJECT
public:
    using Params = ClearanceTitleRowWidgetParams;
    static constexpr QRgb kRibbonColor = 0xFFFB6C4C;
    static inline const QString kHomePicture = QStringLiteral("assets/images/clearance_home_title.png");
    static inline const QString kShopPicture = QStringLiteral("assets/images/clearance_shop_title.png");

    explicit ClearanceTitleRowWidget(Params params, QWidget *parent = nullptr);

    bool isHome() const { return m_params.isHome; }
    // The ribbon's outline in a box of `size`: rounded left corners and a notch in the
    // right edge reaching in to 92 % of the width at half the height.
    static QPainterPath ribbonPath(const QSizeF &size);
    // The background as drawn now (the ribbon painted, or the picture, mirrored right to
    // left) and where it stands in the row.
    QImage background() const;
    QRect backgroundRect() const;
    bool showsRibbon() const;

    ElidedLabel *titleLabel() const { return m_title; }
    QToolButton *viewAllButton() const { return m_viewAll; }
    // "save more"; null in the shop look.
    QLabel *saveMoreLabel() const { return m_saveMore; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void layoutParts();
    int ribbonHeight() const;

    Params m_params;
    ElidedLabel *m_title;
    QToolButton *m_viewAll;
    QLabel *m_saveMore = nullptr;
    mutable QImage m_backgroundCache;
    mutable QString m_backgroundKey;
};
