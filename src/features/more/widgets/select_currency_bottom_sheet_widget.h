#pragma once
#include "features/more/widgets/choice_bottom_sheet.h"

// The currency choice among the shop's active currencies: "select" makes the marked
// one the shown currency and closes the sheet. Without a current currency nothing is
// marked, and "select" does nothing until a row is.
class SelectCurrencyBottomSheetWidget final : public ChoiceBottomSheet
{
    Q_OBJECT
public:
    explicit SelectCurrencyBottomSheetWidget(QWidget *parent = nullptr);

protected:
    void apply(int index) override;
    void selectionChanged() override;

private:
    // The symbol circle of each row, in the rows' order.
    QList<QWidget *> m_symbols;
};
