#pragma once
#include "helper/json_reader.h"

class Money;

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

    // The same offer for another cash price (the add-to-cart sheet's total for the
    // chosen quantity): the price rounded to a whole number (halves away from 0), the
    // markup rounded from the percentage, the monthly amount truncated and the remainder
    // added to the last payment. Whole-number arithmetic from the base on, so the offer
    // agrees with the backend's to the unit. An offer that is not available, or has no
    // months, comes back unchanged; so does one that cannot be recomputed (a price that
    // is not finite, or any step beyond 64 bits).
    InstallmentPreview forBasePrice(double price) const;
    // The same for an exact amount, rounded without passing through a binary double.
    InstallmentPreview forBasePrice(const Money &price) const;
    // The percentage text in ten-thousandths of a percent: "12.5" is 125000. The text is
    // split at every "."; the first piece is the whole part (a signed integer, else 0),
    // the second the fraction, padded or cut to four digits (digits beyond the fourth
    // dropped, not rounded; not an integer: 0). None when the whole part is an integer
    // beyond 64 bits, or the result would be.
    static std::optional<qint64> percentageScaled(const QString &percentage);

private:
    InstallmentPreview forWholeBase(qint64 base) const;
};
