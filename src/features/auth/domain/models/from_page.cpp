/*
 * Maps each FromPage value to its fixed text through a switch with one return per enumerator.
 */
#include "features/auth/domain/models/from_page.h"

QString fromPageText(FromPage page)
{
    switch (page) {
    case FromPage::login: return QStringLiteral("FromPage.login");
    case FromPage::otpLogin: return QStringLiteral("FromPage.otpLogin");
    case FromPage::profile: return QStringLiteral("FromPage.profile");
    case FromPage::signUp: return QStringLiteral("FromPage.signUp");
    case FromPage::verification: return QStringLiteral("FromPage.verification");
    case FromPage::forgetPassword: return QStringLiteral("FromPage.forgetPassword");
    }
    // Reached only by a value outside the enumerators, such as one cast from an int; it reads as
    // login.
    return QStringLiteral("FromPage.login");
}
