#pragma once
#include "common/basewidget/route_args.h"
#include "features/more/widgets/title_button.h"

#include <functional>
#include <optional>

class QLabel;

// One row of the More menu's cards: its icon, its label, an optional count badge at
// the end; a click opens the row's page above the dashboard.
class MenuButtonWidget final : public TitleButton
{
    Q_OBJECT
public:
    MenuButtonWidget(const QString &image, const QString &title, QString route, RouteArgs args = {},
                     QWidget *parent = nullptr);

    QString route() const { return m_route; }
    const RouteArgs &routeArgs() const { return m_args; }
    // Replaces opening the route (a row that acts instead of opening a page).
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // None: no badge.
    void setBadge(std::optional<int> count);
    QLabel *badgeLabel() const { return m_badge; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void open();

    QString m_route;
    RouteArgs m_args;
    std::function<void()> m_onTap;
    QLabel *m_badge;
};
