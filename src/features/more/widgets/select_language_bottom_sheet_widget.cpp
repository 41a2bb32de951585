/*
 * Offers the languages of AppConstants as rows, each with its picture, and applies the chosen one
 * to the whole program. The position in AppConstants::languages serves as the row's index, so the
 * constructor and apply must read the same list.
 */
#include "features/more/widgets/select_language_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include <QPointer>

SelectLanguageBottomSheetWidget::SelectLanguageBottomSheetWidget(QWidget *parent)
    : ChoiceBottomSheet("select_language", "choose_your_language_to_proceed", parent)
{
    setObjectName(QStringLiteral("SelectLanguageBottomSheetWidget"));
    QList<Choice> choices;
    for (int i = 0; i < AppConstants::languages.size(); ++i) {
        const LanguageModel &language = AppConstants::languages[i];
        choices << Choice{i, language.languageName,
                          new CustomAssetImageWidget(language.imageUrl, CustomAssetImageWidget::Params{.height = 26, .width = 26})};
    }
    setChoices(choices);
    const LocalizationController *localization = runController<LocalizationController>();
    // Without a controller or a selected index, the first language is marked.
    selectIndex(localization ? localization->selectedIndex().value_or(0) : 0);
}

void SelectLanguageBottomSheetWidget::apply(int index)
{
    if (index < 0 || index >= AppConstants::languages.size())
        return;
    const LanguageModel &language = AppConstants::languages[index];
    QPointer<SelectLanguageBottomSheetWidget> self(this);
    // The language is set before the reload, because the reloaded texts are to come in the new
    // one.
    if (LocalizationController *localization = runController<LocalizationController>())
        localization->setLanguage(language.locale());
    DashboardFeature::reloadForLanguage();
    // Either call above may destroy the sheet; the guard is then null and nothing is left to
    // close.
    if (self)
        closeSheet();
}

#include "moc_select_language_bottom_sheet_widget.cpp"
