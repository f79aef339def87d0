// libFuzzer target over DartCodeGenerator::generate: any input gives a text and never crashes or hangs.
// The flat reader must accept what the decoder accepts and give the same summary. Small inputs that
// decode are also summarised step by step and must give the same classes.
#include "classgen/class_writer.h"
#include "classgen/compact_json.h"
#include "classgen/dart_code_generator.h"
#include "classgen/dart_literal.h"
#include "classgen/json_def.h"
#include "classgen/json_input.h"
#include "classgen/summarizer.h"
#include "literal_summary.h"

#include <algorithm>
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

// Every class gets one field name per member, all different, whatever the keys.
void checkMemberNames(const classgen::ValueDef& node)
{
    if (node.hasMap()) {
        std::vector<std::string> names = classgen::ClassWriter::memberNames(node);
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end()) std::abort();
        for (const auto& [key, child] : node.members) checkMemberNames(*child);
    }
    if (node.hasTypedList()) {
        for (const classgen::ValueDef* element : node.elements) checkMemberNames(*element);
    }
}

// The literal holds the key exactly: reading the escapes back gives the key, and nothing in it can end the
// string or start an interpolation.
void checkLiteral(const std::string& key)
{
    const std::string literal = classgen::dartStringContent(key);
    std::string back;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '\'' || c == '$' || static_cast<unsigned char>(c) < 0x20) std::abort();
        if (c != '\\') {
            back += c;
            continue;
        }
        if (++i == literal.size()) std::abort();
        switch (literal[i]) {
            case 'n':
                back += '\n';
                break;
            case 'r':
                back += '\r';
                break;
            case 't':
                back += '\t';
                break;
            case 'b':
                back += '\b';
                break;
            case 'f':
                back += '\f';
                break;
            case 'v':
                back += '\v';
                break;
            case 'x':
                if (i + 2 >= literal.size()) std::abort();
                back += static_cast<char>(std::stoi(literal.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            default:
                back += literal[i];
                break;
        }
    }
    if (back != key) std::abort();
}

void checkKeys(const classgen::Json& value)
{
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            checkLiteral(key);
            checkKeys(member);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) checkKeys(element);
    }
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
        checkMemberNames(*b);
        checkKeys(decoded.value);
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
