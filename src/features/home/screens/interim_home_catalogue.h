#pragma once
#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QVBoxLayout;
class QWidget;

// The catalogue's part of the interim home: its sections, placed in the home's
// scroll area, and the loads the home loaders will own, started the first time the
// page shows (the dashboard's start-up loads the rest).
class InterimHomeCatalogue final : public QObject
{
    Q_OBJECT
public:
    // Watches `page` for its first showing.
    explicit InterimHomeCatalogue(QWidget *page);

    // The sections in home order; the deal blocks go where the integrator's lines are.
    static QWidget *banners();
    static QWidget *latestProducts();
    static QWidget *categoryBlocks();
    static QWidget *dealOfTheDay();
    static QWidget *mostSearchingRow();
    static QWidget *footerBanners();
    static QWidget *newArrivals(QAbstractScrollArea *scrollArea);

    // The loads, each started once per run of the page.
    static void startLoads();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reports the home's content as shown once banners and products are in.
    void watchContent();

    QPointer<QWidget> m_page;
    bool m_started = false;
    bool m_contentReported = false;
};
