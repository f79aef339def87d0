#pragma once

#include <QString>

// The style sheet that dresses the request option tabs and the response headers list like the rest of the
// screen: the page's own background, grey one-pixel frames that turn blue with focus (as the URL field),
// flat column headings, and tabs that underline the chosen one in blue (as the Body / Headers switch).
QString optionsLookStyleSheet(bool dark);
