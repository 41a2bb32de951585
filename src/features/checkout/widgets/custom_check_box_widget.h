#pragma once
#include "core/config/payment_methods.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CheckoutController;
class CustomImageWidget;
class QLabel;

// One digital gateway in a list of them (the payment method sheet, the wallet's top-up):
// a rounded check box, the gateway's picture and its title. The choice lives in the
// checkout: the box is ticked while this gateway is the chosen one, and a tap on the row
// or the box makes it the choice (every other payment choice goes off). A tap on the
// chosen row keeps it chosen.
class CustomCheckBoxWidget final : public QWidget
{
    Q_OBJECT
public:
    // `index` is the gateway's position in the configuration's list, `keyName` what the
    // backend calls it ("stripe"), `icon` the address of its picture.
    CustomCheckBoxWidget(int index, QString icon, QString keyName, QString title, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QString keyName() const { return m_keyName; }
    QString title() const { return m_title; }
    QString icon() const { return m_icon; }
    bool isTicked() const;
    CustomImageWidget *picture() const { return m_picture; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QWidget *box() const { return m_box; }

    // A row for the configuration's gateway at `index`: its picture is the gateways'
    // folder ("payment_method_image_path"), "/" and its "gateway_image" (empty when
    // absent); a gateway without "additional_datas" has neither picture nor title.
    static CustomCheckBoxWidget *forGateway(int index, const PaymentMethods &method,
                                            const std::optional<QString> &imagePath, QWidget *parent = nullptr);
    static QString imageAddress(const PaymentMethods &method, const std::optional<QString> &imagePath);
    static QString titleOf(const PaymentMethods &method);

    // What a tap does: this gateway becomes the checkout's choice.
    void choose();

    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    QString m_icon;
    QString m_keyName;
    QString m_title;
    QPointer<CheckoutController> m_checkout;
    QWidget *m_box;
    CustomImageWidget *m_picture;
    QLabel *m_titleLabel;
};
