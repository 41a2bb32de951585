#pragma once
#include "features/contact_us/domain/models/contact_us_body.h"
#include "interface/repo_interface.h"

namespace ContactUsEndpoints {
inline const QString contactUs = QStringLiteral("/api/v1/contact-us");
}

// The contact form's one request is the generic add.
class ContactUsRepositoryInterface : public RepositoryInterface<ContactUsBody>
{
};
