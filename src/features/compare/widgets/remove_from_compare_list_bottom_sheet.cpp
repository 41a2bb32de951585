/*
 * Fills the general confirm sheet with the picture, texts and action for clearing the compare
 * list. The texts are translated once, when the sheet is made.
 */
#include "features/compare/widgets/remove_from_compare_list_bottom_sheet.h"

#include "app_context.h"
#include "features/compare/controllers/compare_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

RemoveFromCompareListBottomSheet::RemoveFromCompareListBottomSheet(QWidget *parent)
    : ConfirmSheet({QStringLiteral("assets/images/compare.png"), getTranslated("remove_from_compare_list"),
                    getTranslated("remove_all_compare"), getTranslated("remove")},
                   [] {
                       // The controller is looked up when the action runs, not when the sheet is
                       // built; without one, nothing is cleared.
                       if (auto *compare = runController<CompareController>())
                           fireAndForget(compare->removeAllCompareList(), "Clear the compare list");
                   },
                   parent)
{
    setObjectName(QStringLiteral("RemoveFromCompareListBottomSheet"));
}

#include "moc_remove_from_compare_list_bottom_sheet.cpp"
