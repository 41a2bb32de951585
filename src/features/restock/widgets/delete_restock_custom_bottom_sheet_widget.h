#pragma once
#include "common/basewidget/confirm_sheet_layout.h"

// Asks before every restock request goes. "delete" starts the deletion and closes the
// sheet at once; the list empties when the shop has answered.
class DeleteRestockCustomBottomSheetWidget final : public ConfirmSheet
{
    Q_OBJECT
public:
    explicit DeleteRestockCustomBottomSheetWidget(QWidget *parent = nullptr);
};
