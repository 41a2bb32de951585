/*
 * Checks typed text by counting, words for a name and trimmed characters for an address, so " ab c
 * " has 4 and falls short.
 */
#include "features/auth/utils/registration_form_validator.h"

#include <QRegularExpression>

bool RegistrationFormValidator::isTripleName(const QString &text)
{
    if (text.isNull())
        return false;
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return text.trimmed().split(whitespace, Qt::SkipEmptyParts).size() >= 3;
}

bool RegistrationFormValidator::isUsableAddress(const QString &text)
{
    if (text.isNull())
        return false;
    return text.trimmed().size() >= 5;
}
