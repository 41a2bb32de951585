#pragma once
#include <QString>
#include <QUrl>

// How a gateway's page hands the shopper back: when the gateway is done it sends the
// browser to a page of the shop's backend whose address says "success", "fail" or
// "cancel". The checkout's payment page and the wallet's top-up both read the addresses
// their window starts to load through this.
namespace PaymentReturn {

enum class Outcome { none, success, fail, cancel };

// What `url` says about the payment, against the backend's base URL (the address the
// program's HTTP client talks to). Only an address of the backend counts: the same
// scheme, host and port as the base URL (a port left out is the scheme's own), and a
// path at or under the base URL's path (at a "/" boundary). A gateway's own page that
// merely carries the return addresses in its query (`...?callback=<base>/payment-success`)
// says nothing. On the backend's address, "success", then "fail", then "cancel" are
// looked for in its path and query, in that order and case-sensitive.
Outcome classify(const QUrl &url, const QUrl &baseUrl);

// Whether the success address says that a guest's order made an account: the text
// between the first and the second "?" is split at "&"; the first part that splits at
// "=" into exactly two pieces, the first "new_user", decides, and only "1" is true.
bool isNewUser(const QString &url);

} // namespace PaymentReturn
