/*
 * Carries a decoded JSON value to class source: the constructor summarises it, classCodesOf
 * collects the classes of that summary and writes one text for each, and joinClassCodes puts them
 * together. The root's class is always at index 0, and the joining relies on that.
 */
#include "classgen/json_def.h"

#include "classgen/class_collector.h"
#include "classgen/class_writer.h"
#include "classgen/styled_class_writer.h"
#include "classgen/summarizer.h"

#include <algorithm>

namespace classgen {

JsonDef::JsonDef(std::shared_ptr<const ClassNameAffix> classNameAffix, Json data,
                 std::optional<std::string> rootClassName)
    : classNameAffix_(std::move(classNameAffix)), data_(std::move(data)), rootClassName_(std::move(rootClassName))
{
    // Works on the members because the parameters have been moved from by now.
    summarizeStruct_ = summarize(arena_, data_, classNameAffix_, rootClassName_);
}

const ValueDef& JsonDef::rootDef()
{
    // Built once and kept, in the same arena as the summary.
    if (!rootDef_) rootDef_ = buildParseTree(arena_, data_, classNameAffix_, std::nullopt, rootClassName_);
    return *rootDef_;
}

std::vector<const ValueDef*> JsonDef::allCustomObject(std::ostream& out) const
{
    // Each call makes its own collector and replays the collection, so calling twice prints the
    // lookup lines twice.
    ClassCollector collector(*summarizeStruct_);
    collector.replayCollection(out);
    return collector.classes();
}

std::string JsonDef::classCode(std::ostream& out) const { return classCodeOf(*summarizeStruct_, out); }

std::string classCodeOf(const ValueDef& summaryRoot, std::ostream& out)
{
    return joinClassCodes(classCodesOf(summaryRoot, out));
}

std::vector<std::string> classCodesOf(const ValueDef& summaryRoot, std::ostream& out, std::vector<FieldRename>* renames,
                                      const GeneratorOptions& options)
{
    ClassCollector collector(summaryRoot);
    ClassWriter writer(collector, out, renames);
    std::vector<std::string> classes;
    if (!options.isDefault()) {
        StyledClassWriter styled(writer, options);
        // The header is glued to the root's text because an entry of its own would shift the
        // classes by one and misplace the gaps in joinClassCodes.
        classes.push_back(styled.header(collector.classNameFull(summaryRoot)) + styled.classCode(summaryRoot));
        for (const ValueDef* node : collector.classes()) classes.push_back(styled.classCode(*node));
        if (std::string footer = styled.footer(); !footer.empty()) classes.push_back(std::move(footer));
        return classes;
    }
    classes.push_back(writer.classCode(summaryRoot));
    // The writer holds the same stream, so moving this call would change the order of the printed
    // lines.
    collector.replayCollection(out);
    for (const ValueDef* node : collector.classes()) classes.push_back(writer.classCode(*node));
    return classes;
}

std::string joinClassCodes(const std::vector<std::string>& classes, std::size_t begin, std::size_t end)
{
    // The default end is the largest size_t and is cut down here; an empty range gives an empty
    // text.
    end = std::min(end, classes.size());
    std::size_t size = 0;
    for (std::size_t i = begin; i < end; ++i) size += classes[i].size() + 2;
    std::string text;
    text.reserve(size);
    // The templates put nothing between the root's class and the first collected one.
    for (std::size_t i = begin; i < end; ++i) {
        // Tests the index in the whole list, not in the range: A, B, C join as "AB\n\nC", and [1,
        // 3) gives "B\n\nC". No range starts with a gap, so a caller joining two ranges adds its
        // own.
        if (i > begin && i != 1) text += "\n\n";
        text += classes[i];
    }
    return text;
}

}  // namespace classgen
