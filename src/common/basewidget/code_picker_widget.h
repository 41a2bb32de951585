#pragma once
#include "common/basewidget/country_code.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

#include "common/basewidget/code_picker_dialog.h"

struct CodePickerWidgetParams
{
    // Told the country picked in the dialog.
    std::function<void(const CountryCode &)> onChanged{};
    // ISO code, dial code or name of the country to select first; empty: the first.
    QString initialSelection{};
    // ISO codes, dial codes or names of the countries listed first in the dialog.
    QStringList favorite{};
    // The selection text's size and colour; none: the default size, the body colour.
    std::optional<int> fontPixelSize{};
    std::optional<QColor> textColor{};
    // The country picture instead of the phone picture.
    bool showCountryIcon = false;
    // The country's name instead of its dial code.
    bool showOnlyCountryWhenClosed = false;
    std::optional<QColor> barrierColor{};
    std::optional<QColor> backgroundColor{};
};

// The compact country chooser in front of phone numbers and as the address form's
// country field: it shows the selected country's dial code (or name), and a tap
// opens the country list. The owner learns a new choice only through onChanged.
class CodePickerWidget : public QAbstractButton
{
    Q_OBJECT
public:
    using Params = CodePickerWidgetParams;

    explicit CodePickerWidget(const Params &params = {}, QWidget *parent = nullptr);
    // For tests and other lists: the countries to choose from.
    CodePickerWidget(QList<CountryCode> elements, const Params &params, QWidget *parent = nullptr);

    const QList<CountryCode> &elements() const { return m_elements; }
    const QList<CountryCode> &favoriteElements() const { return m_favoriteElements; }
    std::optional<CountryCode> selected() const { return m_selected; }
    // The text on the closed face.
    QString selectionText() const;

    // The owner's rebuild: a different initial selection selects again by the same
    // rule; the same one leaves a country picked in the dialog in place.
    void setInitialSelection(const QString &initialSelection);
    void setOnChanged(std::function<void(const CountryCode &)> onChanged);
    void setTextColor(std::optional<QColor> color);

    // Opens the country list and applies the answer.
    void showCodePickerWidgetDialog();
    CodePickerDialog *openDialog() const { return m_dialog; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged(const CountryCode &country);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void selectInitial();
    void applyPick(const CountryCode &country);
    void publishSelection(const CountryCode &country);
    QString iconPath() const;
    QFont selectionFont() const;

    QList<CountryCode> m_elements;
    QList<CountryCode> m_favoriteElements;
    std::optional<CountryCode> m_selected;
    Params m_params;
    QPointer<CodePickerDialog> m_dialog;
};
