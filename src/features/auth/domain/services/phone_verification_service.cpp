/*
 * Reports every phone verification as failed, after the call has returned.
 */
#include "features/auth/domain/services/phone_verification_service.h"

#include <QCoreApplication>
#include <QTimer>

void UnavailablePhoneVerificationService::verifyPhoneNumber(const QString &phone, std::chrono::milliseconds timeout,
                                                             Callbacks callbacks)
{
    Q_UNUSED(phone);
    Q_UNUSED(timeout);
    // Bound to the application object and capturing no this, the report still arrives if the
    // service is destroyed first. The other callbacks are dropped.
    QTimer::singleShot(0, QCoreApplication::instance(), [failed = std::move(callbacks.failed)] {
        if (failed)
            failed(QStringLiteral("operation-not-allowed"));
    });
}
