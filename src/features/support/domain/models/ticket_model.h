#pragma once
#include <QList>
#include <QString>

// One category a new ticket is filed under: its picture, its title (a translation key)
// and the value the backend receives and lists, which differs from the title in case
// and wording.
struct TicketModel
{
    QString icon;
    QString title;
    QString type;

    // The four categories, always in this order.
    static QList<TicketModel> all()
    {
        return {
            {QStringLiteral("assets/images/website_problem.png"), QStringLiteral("website_problem"),
             QStringLiteral("Website problem")},
            {QStringLiteral("assets/images/partner_request.png"), QStringLiteral("partner_request"),
             QStringLiteral("Partner request")},
            {QStringLiteral("assets/images/complaint.png"), QStringLiteral("complaint"), QStringLiteral("Complaint")},
            {QStringLiteral("assets/images/info_query.png"), QStringLiteral("info_inquiry"),
             QStringLiteral("Info Inquiry")},
        };
    }
};
