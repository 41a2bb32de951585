#include "helper/email_checker_helper.h"

#include <QRegularExpression>

bool EmailCheckerHelper::isNotValid(const QString &email)
{
    // "+-/" is a range: it admits the comma and the hyphen as well.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\.[a-zA-Z]+)"));
    return !pattern.match(email).hasMatch();
}
