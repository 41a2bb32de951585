#pragma once
#include "common/basewidget/route_navigator.h"

#include <QPointer>
#include <QWidget>

class CustomButton;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ShippingController;
class ShippingMethodRow;
struct ShippingModel;

// The sheet that picks the shipping method of one cart group (or of the whole in-house
// cart, "all_cart_group"). It shows what the shipping controller holds and redraws on
// its every change: a spinner while methods load (or none could be had), the note that
// there are none, or one row per method and "select". The highlighted row is the
// sheet's own until "select": it starts from the group's choice at each opening (the
// first row when the methods have not come yet).
class ShippingMethodBottomSheetWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Body { spinner, noMethods, methods };

    ShippingMethodBottomSheetWidget(QString groupId, int groupIndex, QWidget *parent = nullptr);

    QString groupId() const { return m_groupId; }
    Body body() const;
    // The highlighted row; -1 for none.
    int selectedIndex() const { return m_selected; }
    QList<ShippingMethodRow *> rows() const { return m_rows; }
    CustomButton *selectButton() const { return m_select; }
    QWidget *dragHandle() const { return m_handle; }
    QLabel *noMethodsLabel() const { return m_none; }

    // A tap on a row: highlighted, nothing sent.
    void selectRow(int index);
    // "select": the cart shows the row at once; with a row and no load running the
    // choice goes to the backend, which closes this sheet when it has answered.
    void select();

    // The handle the sheet was opened with through the run's navigation: the choice's
    // answer closes exactly this sheet, if it is still open.
    void setOverlayHandle(OverlayHandle handle) { m_overlay = handle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The position of the group's entry in the controller's list: found by the group's
    // id, else the position it was opened with.
    int entryIndex() const;
    const ShippingModel *entry() const;
    void refresh();
    void retranslate();
    void closeSheet();

    QString m_groupId;
    int m_groupIndex;
    int m_selected = 0;
    OverlayHandle m_overlay;
    QPointer<ShippingController> m_shipping;
    QWidget *m_handle;
    QLabel *m_title;
    QLabel *m_subtitle;
    QStackedWidget *m_body;
    QLabel *m_none;
    QWidget *m_methodsPage;
    QVBoxLayout *m_rowLayout;
    QList<ShippingMethodRow *> m_rows;
    CustomButton *m_select;
    QScrollArea *m_scroll;
    QWidget *m_content;
};
