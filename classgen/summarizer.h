#pragma once

#include "classgen/compact_json.h"
#include "classgen/value_def.h"

namespace classgen {

// Builds the summary tree of a decoded value: every list folded into one representative element whose kind
// merges the kinds of all elements, remaining nulls turned into dynamic. The root carries `rootClassName`.
//
// The result is the one the step-by-step definition gives (a list's first element merged with itself,
// two lists merged by folding their entries again), computed without repeating that work, so the time
// stays close to linear in the input instead of doubling with each level of list nesting. Recursion depth
// follows the nesting depth of `value`; callers bound it (see json_input.h).
ValueDef* summarize(NodeArena& arena, const Json& value, std::shared_ptr<const ClassNameAffix> affix,
                    std::optional<std::string> rootClassName);

// The same summary, read from the flat form; scalar nodes keep their literal, so the text `value` was read
// from must outlive the tree.
ValueDef* summarize(NodeArena& arena, const CompactJson& value, std::shared_ptr<const ClassNameAffix> affix,
                    std::optional<std::string> rootClassName);

}  // namespace classgen
