#pragma once
#include "features/address/address_routes.h"

#include <QWidget>

class CustomButton;

// Asks before an address goes. "remove" starts the deletion and closes the sheet at
// once: the answer comes later as a toast and a reloaded list.
class RemoveFromAddressBottomSheet final : public QWidget
{
    Q_OBJECT
public:
    explicit RemoveFromAddressBottomSheet(const RemoveFromAddressArgs &args, QWidget *parent = nullptr);

    CustomButton *removeButton() const { return m_remove; }
    CustomButton *cancelButton() const { return m_cancel; }
    void remove();

private:
    void close();

    RemoveFromAddressArgs m_args;
    CustomButton *m_cancel;
    CustomButton *m_remove;
};
