#include "classgen/json_def.h"

#include "classgen/class_collector.h"
#include "classgen/class_writer.h"
#include "classgen/summarizer.h"

namespace classgen {

JsonDef::JsonDef(std::shared_ptr<const ClassNameAffix> classNameAffix, Json data,
                 std::optional<std::string> rootClassName)
    : classNameAffix_(std::move(classNameAffix)), data_(std::move(data)), rootClassName_(std::move(rootClassName))
{
    summarizeStruct_ = summarize(arena_, data_, classNameAffix_, rootClassName_);
}

const ValueDef& JsonDef::rootDef()
{
    if (!rootDef_)
        rootDef_ = buildParseTree(arena_, data_, classNameAffix_, std::nullopt, rootClassName_);
    return *rootDef_;
}

std::vector<const ValueDef*> JsonDef::allCustomObject(std::ostream& out) const
{
    ClassCollector collector(*summarizeStruct_);
    collector.replayCollection(out);
    return collector.classes();
}

std::string JsonDef::classCode(std::ostream& out) const { return classCodeOf(*summarizeStruct_, out); }

std::string classCodeOf(const ValueDef& summaryRoot, std::ostream& out)
{
    ClassCollector collector(summaryRoot);
    ClassWriter writer(collector, out);
    std::string text = writer.classCode(summaryRoot);
    collector.replayCollection(out);
    bool first = true;
    for (const ValueDef* node : collector.classes()) {
        if (!first)
            text += "\n\n";
        first = false;
        text += writer.classCode(*node);
    }
    return text;
}

}  // namespace classgen
