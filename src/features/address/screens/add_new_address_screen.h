/*
 * Declares the form widget that turns AddNewAddressArgs into an AddressModel. The accessors hand
 * out the live input widgets rather than copies of their values, so a caller that changes one
 * changes the form itself. The country and zip each have both a member for their text and widgets
 * to enter it, and the redraw methods are split along the same parts: chips, country and zip.
 */
#pragma once
#include "features/address/address_routes.h"
#include "common/models/coordinate_pair.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class CodePickerWidget;
class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QToolButton;

// The one form for adding a shipping or billing address or editing a saved one. It
// fills itself from the configuration, the profile (adding) or the address (editing),
// asks the device for its position only when adding, and checks its fields only when
// the button is pressed.
class AddNewAddressScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class Address { shipping, billing };

    explicit AddNewAddressScreen(const AddNewAddressArgs &args, QWidget *parent = nullptr);

    bool isEditing() const { return m_editing; }
    Address radioValue() const;
    QString countryText() const { return m_country; }
    QString zipText() const;
    CoordinatePair defaultLocation() const { return m_default; }

    CustomTextFieldWidget *nameField() const { return m_name; }
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomTextFieldWidget *emailField() const { return m_email; }
    CustomTextFieldWidget *addressField() const { return m_address; }
    CustomTextFieldWidget *cityField() const { return m_city; }
    CustomTextFieldWidget *zipField() const { return m_zip; }
    // Can be null: m_zipDrop starts that way, as do the email and zip fields and both country
    // widgets, so check the pointer before using it.
    QComboBox *zipDropDown() const { return m_zipDrop; }
    QComboBox *countryDropDown() const { return m_countryDrop; }
    CodePickerWidget *countryPicker() const { return m_countryPicker; }
    QList<QToolButton *> labelChips() const { return m_chips; }
    QRadioButton *shippingRadio() const { return m_shippingRadio; }
    QRadioButton *billingRadio() const { return m_billingRadio; }
    CustomButton *saveButton() const { return m_save; }

    // The button's action.
    QCoro::Task<void> submit();

Q_SIGNALS:
    void submitFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void openWithConfiguration();
    void prefillFromProfile();
    void prefillFromAddress(const AddressModel &address);
    // As a coroutine member it can suspend and resume later, so any code after an await in it
    // depends on this page still being there.
    QCoro::Task<void> locateDevice();
    void redraw();
    void redrawChips();
    void redrawCountry();
    void redrawZip();
    void retranslate();
    bool validateForm();
    AddressModel formRecord() const;

    bool m_editing;
    // Optional, so that a form opened without a saved address holds nothing here instead of a
    // blank record.
    std::optional<AddressModel> m_edited;
    CoordinatePair m_default;
    QString m_country;
    bool m_countryChosen = false;
    QString m_zipText;
    bool m_validating = false;

    // Pointers without an initializer here are indeterminate until the constructor sets them; a
    // new one needs a value before redraw, retranslate or an accessor reads it.
    CustomAppBar *m_appBar;
    CustomTextFieldWidget *m_name;
    CustomTextFieldWidget *m_phone;
    CustomTextFieldWidget *m_email = nullptr;
    CustomTextFieldWidget *m_address;
    CustomTextFieldWidget *m_city;
    CustomTextFieldWidget *m_zip = nullptr;
    QComboBox *m_zipDrop = nullptr;
    QComboBox *m_countryDrop = nullptr;
    CodePickerWidget *m_countryPicker = nullptr;
    QLabel *m_labelCaption;
    QHBoxLayout *m_chipRow;
    QList<QToolButton *> m_chips;
    QRadioButton *m_shippingRadio;
    QRadioButton *m_billingRadio;
    QLabel *m_countryCaption;
    CustomButton *m_save;
};
