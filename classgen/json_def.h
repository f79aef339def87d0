#pragma once

#include "classgen/field_rename.h"
#include "classgen/generator_options.h"
#include "classgen/value_def.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace classgen {

// The unformatted source text of a summary tree: the root's class, then every collected class, in order.
std::string classCodeOf(const ValueDef& summaryRoot, std::ostream& out);
// The same classes one text each, in the same order, printing the same lines; fields renamed to stay unique
// are added to `renames` when one is given.
// With options other than the defaults the classes follow them, the style's imports go above the first
// class and any helper the classes call comes last, as a text of its own.
std::vector<std::string> classCodesOf(const ValueDef& summaryRoot, std::ostream& out,
                                      std::vector<FieldRename>* renames = nullptr,
                                      const GeneratorOptions& options = {});
// Joins class texts as classCodeOf does; [begin, end) of them when given.
std::string joinClassCodes(const std::vector<std::string>& classes, std::size_t begin = 0,
                           std::size_t end = static_cast<std::size_t>(-1));

// One analysis of a decoded JSON value: its summary tree, made once, and the class source written from it.
class JsonDef final {
public:
    JsonDef(std::shared_ptr<const ClassNameAffix> classNameAffix, Json data,
            std::optional<std::string> rootClassName = std::nullopt);
    JsonDef(const JsonDef&) = delete;
    JsonDef& operator=(const JsonDef&) = delete;

    const Json& data() const { return data_; }
    const ValueDef& summary() const { return *summarizeStruct_; }
    // The parse tree, one node per JSON value; built on first use.
    const ValueDef& rootDef();

    std::vector<const ValueDef*> allCustomObject(std::ostream& out) const;

    // The whole unformatted source text; the debug lines of every class lookup go to `out`.
    std::string classCode(std::ostream& out) const;

private:
    std::shared_ptr<const ClassNameAffix> classNameAffix_;
    Json data_;
    std::optional<std::string> rootClassName_;
    NodeArena arena_;
    ValueDef* summarizeStruct_ = nullptr;
    ValueDef* rootDef_ = nullptr;
};

}  // namespace classgen
