#pragma once
#include <QString>
#include <QStringList>

// The shown currency as the settings' currency sheet chooses it: the entry of the run's
// configuration whose code is `code` ("USD", "IQD" in the test shops). False when the run
// has no configuration or no such entry.
bool chooseCurrency(const QString &code);

// The amounts among `texts`: each text holding a number written as money is ("1,234.50",
// "15.00"), as it stands. What a currency test reads from a page's painted texts.
QStringList amountTexts(const QStringList &texts);
