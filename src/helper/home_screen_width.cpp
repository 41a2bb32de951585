#include "helper/home_screen_width.h"

#include "helper/responsive_helper.h"

#include <QWidget>

namespace HomeScreenWidth {

int of(const QWidget *section)
{
    // The dashboard's content column (named so by the dashboard); its width is already
    // capped there.
    for (const QWidget *widget = section; widget; widget = widget->parentWidget())
        if (widget->objectName() == QLatin1String("dashboardContent") && widget->width() > 0)
            return widget->width();
    return qMin(ResponsiveHelper::windowWidth(section), ResponsiveHelper::desktopMinWidth);
}

} // namespace HomeScreenWidth
