#pragma once
#include "controller_fixture.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/domain/repositories/support_ticket_repository.h"
#include "features/support/domain/services/support_ticket_service.h"
#include "recording_navigation.h"
#include "review_test_setup.h"

#include <QImage>
#include <QTemporaryDir>

// A SupportTicketController on the real repository and service, talking to `baseUrl`,
// with a picker that hands out what the test set and a navigator that records.
struct SupportUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    std::unique_ptr<SupportTicketController> controller;

    SupportUnderTest(const QString &baseUrl, const QString &settingsPath,
                     std::chrono::milliseconds limit = SupportTicketRepository::defaultUploadInactivityLimit,
                     SupportTicketRepository::TokenSource token = [] { return QStringLiteral("tok-5"); })
        : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repo = std::make_shared<SupportTicketRepository>(dio, std::move(token), limit);
        controller = std::make_unique<SupportTicketController>(std::make_shared<SupportTicketService>(repo), messages,
                                                               routes, picker);
    }
};

// A small picture file of the customer's own, `name` in `dir`.
inline QString writePicture(const QTemporaryDir &dir, const QString &name, QColor colour = Qt::darkCyan)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}
