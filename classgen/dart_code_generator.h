#pragma once

#include "classgen/field_rename.h"
#include "classgen/generator_options.h"
#include "classgen/value_def.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classgen {

// Turns a JSON sample into formatted Dart data classes. Never throws: undecodable JSON gives the empty text
// (and the decoder's message on `err`); text the formatter rejects comes back unformatted, with the
// formatter's message above it as a Dart comment.
class DartCodeGenerator final {
public:
    std::optional<std::string> rootClassName;
    std::optional<std::string> classPrefix;
    std::optional<std::string> classSuffix;
    GeneratorOptions options;

    // `out` receives the class-lookup debug lines, `err` the decoding error, and `renames` (when given) the
    // fields that took another name than their key gives, to stay unique within their class.
    std::string generate(std::string_view jsonText, std::ostream& out, std::ostream& err,
                         std::vector<FieldRename>* renames = nullptr) const;
    std::string generate(std::string_view jsonText) const;

    // The text before formatting, or nullopt when the JSON cannot be decoded (message written to `err`).
    std::optional<std::string> unformatted(std::string_view jsonText, std::ostream& out, std::ostream& err) const;

    std::shared_ptr<const ClassNameAffix> classNameAffix() const;

private:
    // The unformatted text one class at a time.
    std::optional<std::vector<std::string>> unformattedClasses(std::string_view jsonText, std::ostream& out,
                                                               std::ostream& err,
                                                               std::vector<FieldRename>* renames) const;
};

}  // namespace classgen
