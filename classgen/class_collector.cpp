#include "classgen/class_collector.h"

#include "classgen/extension.h"

#include <algorithm>
#include <ostream>

namespace classgen {
namespace {

constexpr std::string_view kIosKey = "ios";
constexpr std::string_view kIosTrue = "ios檢查結果: true\n";
constexpr std::string_view kIosFalse = "ios檢查結果: false\n";

std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Kinds that two comparable members must share: an object and a dynamic node can both hold member maps,
// which compare by members alone, so they share a bucket.
std::uint64_t kindBucket(ClassType type)
{
    return type == ClassType::Dynamic ? static_cast<std::uint64_t>(ClassType::Object)
                                      : static_cast<std::uint64_t>(type);
}

bool isIos(const ValueDef& node) { return node.key && *node.key == kIosKey; }

}  // namespace

ClassCollector::ClassCollector(const ValueDef& root) : root_(root)
{
    classes_ = collect(root);
    for (std::size_t i = 0; i < classes_.size(); ++i) classBuckets_[shapeHash(*classes_[i])].push_back(i);
}

void ClassCollector::replayCollection(std::ostream& out) const
{
    if (!collectionLines_.empty())
        out.write(collectionLines_.data(), static_cast<std::streamsize>(collectionLines_.size()));
}

// A value that two object nodes share whenever isStructSame holds between them: member count, names and
// the kind bucket of each member, independent of member order.
std::uint64_t ClassCollector::shapeHash(const ValueDef& node)
{
    const auto it = hashes_.find(&node);
    if (it != hashes_.end()) return it->second;
    std::uint64_t h = mix(node.members.size() + 0x9e3779b97f4a7c15ULL);
    for (const auto& [name, child] : node.members)
        h += mix(std::hash<std::string>()(name) ^ (kindBucket(child->type) * 0x100000001b3ULL));
    if (!node.hasMap()) h = mix(h ^ 0xabcdefULL);
    hashes_.emplace(&node, h);
    return h;
}

// A hash of the whole structure of a "plain" subtree: objects with member maps down to scalar leaves, no
// lists and no dynamic nodes. Two plain subtrees are alike exactly when they have the same member names
// with alike members and the same leaf kinds, so different hashes tell them apart at once. Lists and
// dynamic nodes compare loosely (by kind and key alone in some positions), so a subtree holding one gets 0,
// which tells nothing.
std::uint64_t ClassCollector::plainStructureHash(const ValueDef& node)
{
    if (!node.hasMap() || node.type != ClassType::Object) return 0;
    const auto it = plainHashes_.find(&node);
    if (it != plainHashes_.end()) return it->second;
    std::uint64_t h = mix(node.members.size() + 0x51ed27ULL);
    for (const auto& [name, child] : node.members) {
        std::uint64_t childHash = 0;
        if (child->hasMap())
            childHash = plainStructureHash(*child);
        else if (child->form == ContentForm::Value && child->type != ClassType::Dynamic &&
                 child->type != ClassType::List && child->type != ClassType::Object)
            childHash = mix(static_cast<std::uint64_t>(child->type) + 0x7f4a7c15ULL);
        if (childHash == 0) {
            h = 0;
            break;
        }
        h += mix(std::hash<std::string>()(name) ^ (childHash * 0x100000001b3ULL));
    }
    plainHashes_.emplace(&node, h);
    return h;
}

std::vector<const ValueDef*> ClassCollector::collect(const ValueDef& node)
{
    std::vector<const ValueDef*> collected;
    if (node.parent && node.type == ClassType::Object) collected.push_back(&node);
    std::vector<const ValueDef*> children;
    if (node.hasTypedList()) {
        children.assign(node.elements.begin(), node.elements.end());
    } else if (node.hasMap()) {
        for (const auto& [name, child] : node.members) children.push_back(child);
    } else {
        return collected;
    }
    const bool printing = node.hasTypedList();

    // Entries of one child's collection are already known to differ pairwise (a collection never keeps two
    // alike nodes in that order), so only entries from elsewhere need comparing: a child's new entries join
    // the lookup buckets once that child is done.
    std::vector<std::size_t> iosPositions;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> buckets;
    if (!collected.empty()) {
        buckets[shapeHash(node)].push_back(0);
        if (isIos(node)) iosPositions.push_back(0);
    }
    std::vector<std::pair<std::uint64_t, std::size_t>> added;
    for (const ValueDef* child : children) {
        std::vector<const ValueDef*> sub = collect(*child);
        added.clear();
        for (const ValueDef* c : sub) {
            const std::uint64_t h = shapeHash(*c);
            std::size_t match = collected.size();
            const auto bucket = buckets.find(h);
            if (bucket != buckets.end()) {
                for (std::size_t pos : bucket->second) {
                    if (isStructSame(*collected[pos], *c)) {
                        match = pos;
                        break;
                    }
                }
            }
            if (printing && !iosPositions.empty()) {
                const auto before =
                    std::lower_bound(iosPositions.begin(), iosPositions.end(), match) - iosPositions.begin();
                for (std::ptrdiff_t i = 0; i < before; ++i) collectionLines_ += kIosFalse;
                if (match < collected.size() && isIos(*collected[match])) collectionLines_ += kIosTrue;
            }
            if (match == collected.size()) {
                added.emplace_back(h, collected.size());
                if (isIos(*c)) iosPositions.push_back(collected.size());
                collected.push_back(c);
            }
        }
        for (const auto& [h, pos] : added) buckets[h].push_back(pos);
    }
    return collected;
}

bool ClassCollector::isStructSame(const ValueDef& a, const ValueDef& b)
{
    if (a.hasTypedList() && b.hasTypedList()) {
        if (!a.elements.empty() && !b.elements.empty()) return isStructSame(*a.elements.front(), *b.elements.front());
        if (a.elements.empty() && b.elements.empty()) return a.type == b.type && a.key == b.key;
        return false;
    }
    if (a.hasMap() && b.hasMap()) {
        if (a.members.size() != b.members.size()) return false;
        if (&a == &b) return true;
        const std::uint64_t plainA = plainStructureHash(a);
        if (plainA != 0) {
            const std::uint64_t plainB = plainStructureHash(b);
            if (plainB != 0 && plainA != plainB) return false;
        }
        const auto key = std::make_pair(&a, &b);
        const auto memo = sameMemo_.find(key);
        if (memo != sameMemo_.end()) return memo->second;
        bool same = shapeHash(a) == shapeHash(b);
        for (auto it = a.members.begin(); same && it != a.members.end(); ++it) {
            const ValueDef* theirs = b.member(it->first);
            same = theirs && isStructSame(*it->second, *theirs);
        }
        sameMemo_.emplace(key, same);
        return same;
    }
    return a.type == b.type && a.key == b.key;
}

const ValueDef* ClassCollector::findCustomObject(const ValueDef& target, std::ostream& out)
{
    replayCollection(out);
    return findCustomObjectQuiet(target);
}

const ValueDef* ClassCollector::findCustomObjectQuiet(const ValueDef& target)
{
    const auto known = found_.find(&target);
    if (known != found_.end()) return known->second;
    const ValueDef* result = nullptr;
    const auto bucket = classBuckets_.find(shapeHash(target));
    if (bucket != classBuckets_.end()) {
        for (std::size_t pos : bucket->second) {
            if (isStructSame(target, *classes_[pos])) {
                result = classes_[pos];
                break;
            }
        }
    }
    found_.emplace(&target, result);
    return result;
}

const std::string& ClassCollector::classNameFull(const ValueDef& node)
{
    const auto done = fullNames_.find(&node);
    if (done != fullNames_.end()) return done->second;
    // Names grow from the root down; compute the missing ancestors first, top to bottom.
    std::vector<const ValueDef*> chain;
    for (const ValueDef* n = &node; n && !names_.count(n); n = n->parent) chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const ValueDef* n = *it;
        std::string name;
        if (!n->parent) {
            name = n->rootClassName ? *n->rootClassName : std::string("Root");
        } else {
            const std::string& p = names_.at(n->parent);
            if (!n->nearestKey() && n->type == ClassType::Object)
                name = upperCamel(p) + "Value";
            else if (!n->key)
                name = upperCamel(p);
            else
                name = upperCamel(p) + upperCamel(*n->key);
        }
        names_.emplace(n, std::move(name));
    }
    std::string full = names_.at(&node);
    if (node.parent && node.classNameAffix && *node.classNameAffix) {
        const ClassNameAffix& affix = *node.classNameAffix;
        full = affix(full, true).value_or(std::string()) + full + affix(full, false).value_or(std::string());
    }
    return fullNames_.emplace(&node, std::move(full)).first->second;
}

}  // namespace classgen
