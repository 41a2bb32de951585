#pragma once

class WidgetGallery;

// The loading placeholders of the home and of the pages that borrow them, each in a
// section of the widget gallery; the long ones in a window of their own that scrolls.
namespace HomePlaceholderGallery {

void addSections(WidgetGallery *gallery);

} // namespace HomePlaceholderGallery
