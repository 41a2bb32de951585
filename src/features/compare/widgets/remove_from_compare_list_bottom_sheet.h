#pragma once
#include "common/basewidget/confirm_sheet_layout.h"

// Asks before the whole compare list goes. "remove" starts the clearing and closes the
// sheet at once.
class RemoveFromCompareListBottomSheet final : public ConfirmSheet
{
    Q_OBJECT
public:
    explicit RemoveFromCompareListBottomSheet(QWidget *parent = nullptr);
};
