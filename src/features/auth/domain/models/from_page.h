#pragma once
#include <QString>

// Which flow asked for a one-time code; the verification page and the account
// operations branch on it. `verification` is the verification page asking again.
enum class FromPage { login, otpLogin, profile, signUp, verification, forgetPassword };

// "FromPage.login", "FromPage.otpLogin", ...
QString fromPageText(FromPage page);
