// The generator's steps up to the unformatted text, kept apart from the formatting so that tools and tests
// can take the text without the formatter.
#include "classgen/dart_code_generator.h"

#include "classgen/compact_json.h"
#include "classgen/json_def.h"
#include "classgen/json_input.h"
#include "classgen/summarizer.h"

#include <ostream>

namespace classgen {

std::shared_ptr<const ClassNameAffix> DartCodeGenerator::classNameAffix() const
{
    return std::make_shared<const ClassNameAffix>(
        [prefix = classPrefix, suffix = classSuffix](const std::string&, bool isPrefix) {
            return isPrefix ? prefix : suffix;
        });
}

std::optional<std::string> DartCodeGenerator::unformatted(std::string_view jsonText, std::ostream& out,
                                                          std::ostream& err) const
{
    std::optional<std::vector<std::string>> classes = unformattedClasses(jsonText, out, err, nullptr);
    if (!classes) return std::nullopt;
    return joinClassCodes(*classes);
}

std::optional<std::vector<std::string>> DartCodeGenerator::unformattedClasses(std::string_view jsonText,
                                                                              std::ostream& out, std::ostream& err,
                                                                              std::vector<FieldRename>* renames) const
{
    // Most samples are read straight from the text; the full decoder runs only when that reading fails,
    // for its message.
    if (const std::optional<CompactJson> compact = CompactJson::read(jsonText)) {
        NodeArena arena;
        const ValueDef* root = summarize(arena, *compact, classNameAffix(), rootClassName);
        return classCodesOf(*root, out, renames, options);
    }
    DecodedJson decoded = decodeJson(jsonText);
    if (!decoded.ok) {
        // One write, so the message never interleaves with other output.
        const std::string message = "json資料格式化錯誤\n" + decoded.error + "\n";
        err.write(message.data(), static_cast<std::streamsize>(message.size()));
        err.flush();
        return std::nullopt;
    }
    const JsonDef def(classNameAffix(), std::move(decoded.value), rootClassName);
    return classCodesOf(def.summary(), out, renames, options);
}

}  // namespace classgen
