#pragma once

#include "classgen/value_def.h"

#include <string>

namespace classgen_test {

// The summary computed step by step on the parse tree, merging a list's first element with itself and
// refolding merged lists, with the generator's settled rules (clashed lists stay dynamic, lists taken over
// unmerged are summarised where they stand, also inside dynamic nodes). Exponential in list nesting: only
// for small inputs, as the reference the fast summary is checked against.
classgen::ValueDef* literalSummarize(classgen::NodeArena& arena, const classgen::Json& value,
                                     std::optional<std::string> rootClassName);

// A canonical text of a summary tree: kinds, element kinds, keys, content forms and values.
std::string dumpTree(const classgen::ValueDef& root);

}  // namespace classgen_test
