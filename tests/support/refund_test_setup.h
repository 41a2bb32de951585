#pragma once
#include "controller_fixture.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/domain/repositories/refund_repository.h"
#include "features/refund/domain/services/refund_service.h"
#include "recording_navigation.h"
#include "review_test_setup.h"

#include <QImage>
#include <QTemporaryDir>

// A RefundController on the real repository and service, talking to `baseUrl`, with a
// picker that hands out what the test set, a navigator that records, and the order
// lines' reloads counted by order id.
struct RefundUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    std::shared_ptr<QStringList> reloadedOrders = std::make_shared<QStringList>();
    std::unique_ptr<RefundController> controller;

    RefundUnderTest(const QString &baseUrl, const QString &settingsPath,
                    std::chrono::milliseconds limit = RefundRepository::defaultUploadInactivityLimit,
                    RefundRepository::TokenSource token = [] { return QStringLiteral("tok-5"); })
        : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repo = std::make_shared<RefundRepository>(dio, std::move(token), limit);
        RefundEnvironment environment;
        environment.reloadOrderLines = [orders = reloadedOrders](QString orderId) -> QCoro::Task<void> {
            return recordReload(orders, std::move(orderId));
        };
        controller = std::make_unique<RefundController>(std::make_shared<RefundService>(repo), messages, routes, picker,
                                                        std::move(environment));
    }

private:
    static QCoro::Task<void> recordReload(std::shared_ptr<QStringList> orders, QString orderId)
    {
        orders->append(orderId);
        co_return;
    }
};

// A picture file of the customer's own, `name` in `dir`: a gradient, so that its JPEG
// depends on the quality.
inline QString writeRefundPicture(const QTemporaryDir &dir, const QString &name, QSize size = QSize(640, 480))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 0xFF));
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}
