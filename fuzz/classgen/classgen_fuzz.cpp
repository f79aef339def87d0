// libFuzzer target over DartCodeGenerator::generate: any input gives a text and never crashes or hangs.
// The flat reader must accept what the decoder accepts and give the same summary. Small inputs that
// decode are also summarised step by step and must give the same classes.
#include "classgen/compact_json.h"
#include "classgen/dart_code_generator.h"
#include "classgen/json_def.h"
#include "classgen/json_input.h"
#include "classgen/summarizer.h"
#include "literal_summary.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

int listNesting(const std::string& text)
{
    int depth = 0, deepest = 0;
    for (char c : text) {
        if (c == '[')
            deepest = std::max(deepest, ++depth);
        else if (c == ']')
            --depth;
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    classgen::DartCodeGenerator generator;
    generator.rootClassName = "KorvaneClass";
    std::ostringstream out, err;
    const std::string code = generator.generate(text, out, err);
    const auto decoded = classgen::decodeJson(text);
    if (decoded.ok != err.str().empty()) std::abort();
    if (!decoded.ok && !code.empty()) std::abort();
    const std::optional<classgen::CompactJson> compact = classgen::CompactJson::read(text);
    // Texts with a NUL byte after the value are left to the decoder, which stops there.
    if (compact.has_value() != decoded.ok && !(decoded.ok && text.find('\0') != std::string::npos)) std::abort();
    if (compact) {
        classgen::NodeArena fromTree, fromText;
        const classgen::ValueDef* a = classgen::summarize(fromTree, decoded.value, nullptr, std::string("K"));
        const classgen::ValueDef* b = classgen::summarize(fromText, *compact, nullptr, std::string("K"));
        if (classgen_test::dumpTree(*a) != classgen_test::dumpTree(*b)) std::abort();
    }

    // The step-by-step summary doubles its work per level of list nesting: keep it to small inputs.
    if (decoded.ok && size < 400 && listNesting(text) < 8) {
        classgen::NodeArena fastArena, literalArena;
        const classgen::ValueDef* fast = classgen::summarize(fastArena, decoded.value, nullptr, std::string("K"));
        const classgen::ValueDef* literal =
            classgen_test::literalSummarize(literalArena, decoded.value, std::string("K"));
        if (classgen_test::dumpTree(*fast) != classgen_test::dumpTree(*literal)) std::abort();
        std::ostringstream fastOut, literalOut;
        if (classgen::classCodeOf(*fast, fastOut) != classgen::classCodeOf(*literal, literalOut) ||
            fastOut.str() != literalOut.str())
            std::abort();
    }
    return 0;
}
