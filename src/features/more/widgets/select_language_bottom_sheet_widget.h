#pragma once
#include "features/more/widgets/choice_bottom_sheet.h"

// The language choice: "select" makes the marked language the program's, reloads the
// lists whose texts the backend writes in it, and closes the sheet (also when the
// marked language is the one in use).
class SelectLanguageBottomSheetWidget final : public ChoiceBottomSheet
{
    Q_OBJECT
public:
    explicit SelectLanguageBottomSheetWidget(QWidget *parent = nullptr);

protected:
    void apply(int index) override;
};
