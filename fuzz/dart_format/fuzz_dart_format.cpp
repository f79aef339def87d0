// libFuzzer target: any input must format or be rejected without crashing or hanging, and formatting
// formatted text must change nothing.
#include "dart_formatter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) return 0;
    const std::string_view src(reinterpret_cast<const char*>(data), size);
    const dart_format::FormatResult first = dart_format::format(src);
    if (!first.ok) return 0;
    const dart_format::FormatResult second = dart_format::format(first.code);
    if (!second.ok || second.code != first.code) std::abort();
    return 0;
}
