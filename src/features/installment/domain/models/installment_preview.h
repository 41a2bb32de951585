#pragma once
#include "helper/json_reader.h"

// The backend's instalment offer for one price: a markup in percent over a number of
// monthly payments. Money amounts are whole numbers in the backend's currency.
struct InstallmentPreview
{
    bool available = false;
    std::optional<QString> reason; // why it is not available; nothing shows it
    QString percentage = QStringLiteral("0"); // the markup as sent, such as "12.5"
    qint64 months = 0;
    qint64 base_price = 0;
    qint64 markup_amount = 0;
    qint64 total_price = 0;
    qint64 monthly_amount = 0;
    qint64 final_installment_amount = 0; // the monthly amount plus the remainder
    std::optional<QString> caption;      // the backend's note under the offer

    // Reads any object; missing keys take their defaults. Amounts are read as whole
    // numbers: integers as they are, decimals and numeric texts rounded (halves away
    // from 0), anything else 0.
    static InstallmentPreview fromJson(const JsonValue &json);
    // The offer of a product that has none.
    static InstallmentPreview unavailable() { return {}; }
    // A whole number as fromJson reads amounts.
    static qint64 wholeNumber(const JsonValue &value);
};
