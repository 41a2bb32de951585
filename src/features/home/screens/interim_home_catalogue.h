#pragma once
#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QVBoxLayout;
class QWidget;

// The catalogue's part of the interim home: its sections, placed in the home's
// scroll area. Their lists come from the dashboard's start-up batches.
class InterimHomeCatalogue final : public QObject
{
    Q_OBJECT
public:
    // Reports the home's content as shown once `page` draws banners and products.
    explicit InterimHomeCatalogue(QWidget *page);

    // The sections in home order; the deal blocks go where the integrator's lines are.
    static QWidget *banners();
    static QWidget *latestProducts();
    static QWidget *categoryBlocks();
    static QWidget *dealOfTheDay();
    static QWidget *mostSearchingRow();
    static QWidget *footerBanners();
    static QWidget *newArrivals(QAbstractScrollArea *scrollArea);

private:
    // Reports the home's content as shown once banners and products are in.
    void watchContent();

    QPointer<QWidget> m_page;
    bool m_contentReported = false;
};
