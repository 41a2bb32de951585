#pragma once
#include "features/shop/shop_routes.h"

#include <QPointer>
#include <QWidget>

class CustomAppBar;
class QMenu;
class QScrollArea;
class QToolButton;
class ShopController;
class TopSellerView;

// Every seller of one type (top, new or all) on a page of its own, paging as its scroll
// area reaches the end. The bar's title names the type on show and its menu switches
// the type; opening the page loads nothing, it shows what the home loaded.
class AllTopSellerScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit AllTopSellerScreen(const AllTopSellerArgs &args, QWidget *parent = nullptr);

    // The menu's entries in order: the title key and the type it chooses.
    struct TypeEntry
    {
        const char *titleKey;
        QString type;
    };
    static QList<TypeEntry> typeEntries();

    // The title key the opener named (the bar shows the type's title instead).
    QString title() const { return m_title; }
    CustomAppBar *appBar() const { return m_appBar; }
    QToolButton *typeButton() const { return m_typeButton; }
    QScrollArea *scrollArea() const { return m_area; }
    TopSellerView *view() const { return m_view; }
    // The type menu, built anew with each opening (none before the first).
    QMenu *typeMenu() const;
    void openTypeMenu();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();

    QString m_title;
    QPointer<ShopController> m_shop;
    CustomAppBar *m_appBar;
    QToolButton *m_typeButton;
    QScrollArea *m_area;
    TopSellerView *m_view;
    QPointer<QMenu> m_menu;
};
