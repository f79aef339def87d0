#include "src/class_generator/class_generation.h"

#include "classgen/dart_code_generator.h"

#include <sstream>

ClassGeneration::ClassGeneration(std::function<void(const GenerationResult&)> onResult, QObject* parent)
    : QObject(parent), onResult_(std::move(onResult))
{
}

GenerationResult ClassGeneration::generate(const std::string& json, const std::string& className,
                                           const classgen::GeneratorOptions& options)
{
    classgen::DartCodeGenerator generator;
    generator.rootClassName = className;
    generator.options = options;
    std::ostringstream out;
    std::ostringstream err;
    GenerationResult result;
    result.text = generator.generate(json, out, err, &result.renames);
    result.debugLines = out.str();
    result.errorMessage = err.str();
    // Only a text with something in it gets a message: an empty panel is no mistake.
    if (result.text.empty() && json.find_first_not_of(" \t\r\n") != std::string::npos)
        result.jsonError = classgen::findJsonError(json);
    return result;
}

void ClassGeneration::request(const QString& jsonInput, const QString& className,
                              const classgen::GeneratorOptions& options)
{
    if (jsonInput.size() <= kSynchronousLimit) {
        task_.cancel();  // a larger text still on a worker is older than this one
        onResult_(generate(jsonInput.toStdString(), className.toStdString(), options));
        return;
    }
    // The texts are shared with the record, not copied; the UTF-8 conversion of a large sample happens on
    // the worker too.
    task_.run(
        this,
        [jsonInput, className, options] { return generate(jsonInput.toStdString(), className.toStdString(), options); },
        [this](GenerationResult result) { onResult_(result); });
}
