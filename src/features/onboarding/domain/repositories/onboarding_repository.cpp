/*
 * Makes the introduction pages locally and wraps them as a JSON response. The translations are
 * looked up on each call, so calling again after a language change gives the texts in the new
 * language. A standard exception on the way becomes an error answer instead of reaching the
 * coroutine that awaits the result.
 */
#include "features/onboarding/domain/repositories/onboarding_repository.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "features/onboarding/domain/models/onboarding_model.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"

#include <exception>
#include <typeinfo>

// The offset is ignored: the whole list comes back at once.
QCoro::Task<ApiResponse> OnBoardingRepository::getList(std::optional<int>)
{
    try {
        const QList<OnboardingModel> pages{
            {getTranslated("on_boarding_title_one") + QLatin1Char(' ') + QLatin1String(brandName),
             getTranslated("on_boarding_description_one")},
            {getTranslated("on_boarding_title_two"), getTranslated("on_boarding_description_two")},
            {getTranslated("on_boarding_title_three"), getTranslated("on_boarding_description_three")},
        };
        // Starts as an array and not as null, since the controller accepts only an array as the
        // body.
        Json list = Json::array();
        for (const OnboardingModel &page : pages)
            list.push_back(page.toJson());
        HttpResponse response;
        response.statusCode = 200;
        response.setJsonBody(list);
        co_return ApiResponse::withSuccess(std::move(response));
    } catch (const std::exception &e) {
        DioFailure failure;
        failure.kind = DioFailureKind::other;
        // Applied to a reference, typeid gives the type actually thrown, not std::exception.
        failure.typeName = QString::fromLatin1(typeid(e).name());
        co_return ApiResponse::withError(ApiErrorHandler::getMessage(failure));
    }
}
