#pragma once

#include "classgen/value_def.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

namespace classgen {

// The class nodes of one summary tree, collected once and then answered from memory. Every lookup still
// writes the "ios" comparison lines that a fresh collection writes (`replayCollection`), so the printed
// lines come out as often and in the order they would if each lookup collected anew.
class ClassCollector final {
public:
    explicit ClassCollector(const ValueDef& root);

    // The customObjects of the root, in writing order.
    const std::vector<const ValueDef*>& classes() const { return classes_; }
    // The lines one collection of the whole tree prints.
    const std::string& collectionLines() const { return collectionLines_; }
    void replayCollection(std::ostream& out) const;

    // The first class node with the structure of `target` (isStructSame asked of the target), or nullptr.
    // Prints like the collection it stands for.
    const ValueDef* findCustomObject(const ValueDef& target, std::ostream& out);
    // The same answer without the printing, for decisions the templates do not make by a lookup.
    const ValueDef* findCustomObjectQuiet(const ValueDef& target);

    bool isStructSame(const ValueDef& a, const ValueDef& b);

    const std::string& classNameFull(const ValueDef& node);

private:
    std::vector<const ValueDef*> collect(const ValueDef& node);
    std::uint64_t shapeHash(const ValueDef& node);
    std::uint64_t plainStructureHash(const ValueDef& node);

    const ValueDef& root_;
    std::vector<const ValueDef*> classes_;
    std::string collectionLines_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> classBuckets_;
    std::unordered_map<const ValueDef*, std::uint64_t> hashes_;
    std::unordered_map<const ValueDef*, std::uint64_t> plainHashes_;
    struct PairHash {
        std::size_t operator()(const std::pair<const ValueDef*, const ValueDef*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    std::unordered_map<std::pair<const ValueDef*, const ValueDef*>, bool, PairHash> sameMemo_;
    std::unordered_map<const ValueDef*, const ValueDef*> found_;
    std::unordered_map<const ValueDef*, std::string> names_;
    std::unordered_map<const ValueDef*, std::string> fullNames_;
};

}  // namespace classgen
