#pragma once
#include "common/models/address_model.h"

#include <QFrame>

class QLabel;
class QToolButton;

// One card of the address book: the address line with an edit button, then city and
// zip with a delete button.
class AddressCard final : public QFrame
{
    Q_OBJECT
public:
    explicit AddressCard(const AddressModel &address, QWidget *parent = nullptr);

    const AddressModel &address() const { return m_address; }
    QLabel *addressLine() const { return m_addressLine; }
    QLabel *cityLine() const { return m_cityLine; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void editRequested(const AddressModel &address);
    void deleteRequested(qint64 addressId);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();
    void applyStyle();

    AddressModel m_address;
    QLabel *m_addressLine;
    QLabel *m_cityLine;
    QToolButton *m_edit;
    QToolButton *m_delete;
};
