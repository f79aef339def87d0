// libFuzzer target: any input must format or be rejected without crashing or hanging, and formatting
// formatted text must change nothing (texts with block comments: nothing after one more run).
#include "dart_formatter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) return 0;
    const std::string_view src(reinterpret_cast<const char*>(data), size);
    const dart_format::FormatResult first = dart_format::format(src);
    if (!first.ok) return 0;
    const dart_format::FormatResult second = dart_format::format(first.code);
    if (!second.ok) std::abort();
    if (second.code != first.code) {
        // The reference formatter itself moves a long block comment among arguments on a second run, and we
        // follow it; such texts must settle on the next run. Anything else must not move at all.
        if (first.code.find("/*") == std::string::npos) std::abort();
        const dart_format::FormatResult third = dart_format::format(second.code);
        if (!third.ok || third.code != second.code) std::abort();
    }
    return 0;
}
