#pragma once
#include <QtGlobal>
#include <vector>

class QWidget;

namespace CartSelection {

// Checks (or unchecks) the lines for the next order: the loading dialog shows over the
// page of `context` while the request and the reloads it starts run, and that dialog,
// by its handle, is closed when they end, whatever the page shows by then. The boxes
// then show what the backend holds.
void send(QWidget *context, std::vector<qint64> ids, bool check);

} // namespace CartSelection
