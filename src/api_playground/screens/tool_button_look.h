#pragma once

#include <QString>

// The look of the playground's small text buttons (curl and Dart tools, the find bar): outlined in the page's own
// shade with a blue focus ring. Applied to each button itself, so labels around it keep their colours.
QString toolButtonLook(bool dark);
