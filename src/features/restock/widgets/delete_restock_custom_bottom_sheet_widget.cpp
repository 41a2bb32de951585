/*
 * Fills the shared confirmation sheet with the texts for removing all restock requests and gives
 * it the action to run on confirmation. That action captures nothing and looks the controller up
 * only when it runs, so it does not depend on the sheet.
 */
#include "features/restock/widgets/delete_restock_custom_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/widget_style.h"
#include "features/restock/controllers/restock_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QLabel>

DeleteRestockCustomBottomSheetWidget::DeleteRestockCustomBottomSheetWidget(QWidget *parent)
    : ConfirmSheet({QStringLiteral("assets/images/delete.png"), getTranslated("are_you_sure"),
                    getTranslated("want_to_remove_all_restock"), getTranslated("delete")},
                   [] {
                       // Type "all" goes without an id or a row index, as no single request is
                       // meant. The callback cannot wait for the task, so it is left to run by
                       // itself.
                       if (auto *restock = runController<RestockController>())
                           fireAndForget(restock->deleteRestockProduct(std::nullopt, QStringLiteral("all"), std::nullopt),
                                         "Delete every restock request");
                   },
                   parent)
{
    setObjectName(QStringLiteral("DeleteRestockCustomBottomSheetWidget"));
    titleLabel()->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
}

#include "moc_delete_restock_custom_bottom_sheet_widget.cpp"
