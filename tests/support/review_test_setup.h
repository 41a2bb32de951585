#pragma once
#include "controller_fixture.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/domain/repositories/review_repository.h"
#include "features/review/domain/services/review_service.h"
#include "recording_navigation.h"

#include <QList>

// A picker that hands out the answers a test set, then cancels.
class AnsweringPicker final : public ImagePicker
{
public:
    std::optional<QString> pickImage() override
    {
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
    QStringList pickImages() override { return manyAnswers.isEmpty() ? QStringList() : manyAnswers.takeFirst(); }
    QStringList pickFiles(const QStringList &extensions) override
    {
        askedExtensions << extensions;
        return fileAnswers.isEmpty() ? QStringList() : fileAnswers.takeFirst();
    }
    QList<std::optional<QString>> answers;
    // What each pick of several pictures, and of files, hands out in turn.
    QList<QStringList> manyAnswers;
    QList<QStringList> fileAnswers;
    // The extensions each file pick asked for.
    QList<QStringList> askedExtensions;
};

// A ReviewController on the real repository and service, talking to `baseUrl`.
struct ReviewsUnderTest : ClientUnderTest
{
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    std::unique_ptr<ReviewController> controller;

    // `token` is what uploads carry; the default is a token no sample customer holds.
    ReviewsUnderTest(const QString &baseUrl, const QString &settingsPath,
                     std::chrono::milliseconds limit = ReviewRepository::defaultUploadInactivityLimit,
                     UserTokenSource token = [] { return QStringLiteral("tok-5"); })
        : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repo = std::make_shared<ReviewRepository>(dio, std::move(token), limit);
        controller = std::make_unique<ReviewController>(std::make_shared<ReviewService>(repo), messages, picker);
    }
};

// One review as the backend sends it.
Json reviewJson(int id, Json productId, int rating);
