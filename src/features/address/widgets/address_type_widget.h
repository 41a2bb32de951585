#pragma once
#include "common/models/address_model.h"

#include <QWidget>

class CustomAssetImageWidget;
class ElidedLabel;

// One row of the address pickers: the label's picture and the address line.
class AddressTypeWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit AddressTypeWidget(const AddressModel &address, QWidget *parent = nullptr);

    // home: bag for an office, more for anything else.
    static QString pictureFor(const std::optional<QString> &addressType);

    CustomAssetImageWidget *picture() const { return m_picture; }
    ElidedLabel *title() const { return m_title; }

protected:
    void changeEvent(QEvent *event) override;

private:
    CustomAssetImageWidget *m_picture;
    ElidedLabel *m_title;
};
