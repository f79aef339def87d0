#include "src/class_generator/class_generation.h"

#include "classgen/dart_code_generator.h"

#include <sstream>

ClassGeneration::ClassGeneration(std::function<void(const GenerationResult&)> onResult, QObject* parent)
    : QObject(parent), onResult_(std::move(onResult))
{
}

GenerationResult ClassGeneration::generate(const std::string& json, const std::string& className)
{
    classgen::DartCodeGenerator generator;
    generator.rootClassName = className;
    std::ostringstream out;
    std::ostringstream err;
    GenerationResult result;
    result.text = generator.generate(json, out, err, &result.renames);
    result.debugLines = out.str();
    result.errorMessage = err.str();
    return result;
}

void ClassGeneration::request(const QString& jsonInput, const QString& className)
{
    if (jsonInput.size() <= kSynchronousLimit) {
        task_.cancel();  // a larger text still on a worker is older than this one
        onResult_(generate(jsonInput.toStdString(), className.toStdString()));
        return;
    }
    // The texts are shared with the record, not copied; the UTF-8 conversion of a large sample happens on
    // the worker too.
    task_.run(
        this, [jsonInput, className] { return generate(jsonInput.toStdString(), className.toStdString()); },
        [this](GenerationResult result) { onResult_(result); });
}
