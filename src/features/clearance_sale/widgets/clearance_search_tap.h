#pragma once
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// What the clearance lists' search button does, for the list's own search.
struct ClearanceSearchTap
{
    // A search is on (the box's button closes it).
    bool active = false;
    // A search is loading: the button does nothing meanwhile.
    bool loading = false;
    // Starts a search for the box's text, trimmed.
    std::function<void(const QString &text)> search;
    // Ends the search on show (the box is emptied first).
    std::function<void()> close;
};

// With nothing typed and no search on, asks for a text; else starts the search, or ends
// the one on show.
void tapClearanceSearch(QLineEdit *box, const ClearanceSearchTap &tap);

// Closes the filter sheet that ran a search, when it is still open.
void closeClearanceFilterSheet(const QPointer<QWidget> &sheet);
