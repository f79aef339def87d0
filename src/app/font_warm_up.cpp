/*
 * Runs fontconfig's initialisation on a worker thread that wait() joins once; later calls, the
 * destructor's included, return immediately.
 */
#include "src/app/font_warm_up.h"

#if KORVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp()
{
#if KORVANE_HAVE_FONTCONFIG
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait()
{
    if (reader_.joinable()) reader_.join();
}
