#pragma once
#include <QPointer>
#include <QWidget>

class CouponController;
class CouponItemWidget;
class CustomButton;
class CustomTextFieldWidget;
class NoInternetOrDataScreenWidget;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SheetDragHandle;
class SpinnerWidget;

// The checkout's coupon sheet: a code field with "apply", and the coupons the checkout
// may use (copying one puts its code in the field). "apply" hands any typed text to the
// coupon controller without waiting and closes the sheet: the answer comes as a toast
// and in the checkout's coupon row. The field starts empty at each opening.
class CouponBottomSheetWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Body { spinner, empty, coupons };

    explicit CouponBottomSheetWidget(QWidget *parent = nullptr);

    Body body() const;
    CustomTextFieldWidget *codeField() const { return m_field; }
    CustomButton *applyButton() const { return m_apply; }
    QLabel *heading() const { return m_heading; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    QList<CouponItemWidget *> cards() const { return m_cards; }

    // "apply": with text in the field (any, blanks too), the code goes to the
    // controller and the sheet closes; with none nothing happens.
    void apply();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void retranslate();
    void closeSheet();

    QPointer<CouponController> m_coupons;
    SheetDragHandle *m_handle;
    CustomTextFieldWidget *m_field;
    CustomButton *m_apply;
    QLabel *m_heading;
    QStackedWidget *m_body;
    SpinnerWidget *m_spinner;
    NoInternetOrDataScreenWidget *m_empty;
    QWidget *m_list;
    QVBoxLayout *m_cardLayout;
    QList<CouponItemWidget *> m_cards;
    QScrollArea *m_scroll;
};
