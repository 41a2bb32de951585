#pragma once
#include "common/basewidget/route_args.h"

#include <QAbstractButton>
#include <optional>

// One shortcut tile of the More menu: a rounded tile in the primary colour with its
// icon (or, for a value tile, a caption over the value), an optional count badge, and
// its title under it; a click opens the tile's page above the dashboard. A value is
// shown whole: shrunk to fit, and when even that is not enough the tile grows.
class SquareButtonWidget final : public QAbstractButton
{
    Q_OBJECT
public:
    struct Params
    {
        QString image; // under assets/images/
        QString title;
        QString route;
        // A value tile: the caption's translation key; the value is set with setValue.
        const char *tileCaption = nullptr;
        RouteArgs args{};
    };
    explicit SquareButtonWidget(Params params, QWidget *parent = nullptr);

    static constexpr int kTile = 72;
    // The tile's width: kTile, or wider for a value that does not fit it whole at the
    // smallest size a value is shrunk to. An amount is never cut.
    int tileWidth() const;
    // The font the value is drawn in: the largest that fits the tile, down to that size.
    QFont valueFont() const;

    bool isValueTile() const { return m_params.tileCaption != nullptr; }
    QString route() const { return m_params.route; }
    const RouteArgs &args() const { return m_params.args; }
    QString title() const { return m_params.title; }
    // The value shown inside a value tile (already formatted).
    void setValue(const QString &value);
    QString value() const { return m_value; }
    // None: no badge.
    void setCount(std::optional<int> count);
    std::optional<int> count() const { return m_count; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void open();

    Params m_params;
    QString m_value = QStringLiteral("0");
    std::optional<int> m_count;
};
