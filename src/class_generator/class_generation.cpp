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
    const std::string text = generator.generate(json, out, err, &result.renames);
    result.text = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    result.debugLines = out.str();
    result.errorMessage = err.str();
    // Only a text with something in it gets a message: an empty panel is no mistake.
    if (result.text.isEmpty() && json.find_first_not_of(" \t\r\n") != std::string::npos)
        result.jsonError = classgen::findJsonError(json);
    return result;
}

void ClassGeneration::request(const QString& jsonInput, const QString& className,
                              const classgen::GeneratorOptions& options)
{
    if (jsonInput.size() <= kSynchronousLimit) {
        // A larger text still on a worker, or waiting for one, is older than this one.
        task_.cancel();
        waiting_.reset();
        onResult_(generate(jsonInput.toStdString(), className.toStdString(), options));
        return;
    }
    Request request{jsonInput, className, options};
    if (task_.isRunning()) {
        waiting_ = std::move(request);
        return;
    }
    start(std::move(request));
}

void ClassGeneration::start(Request request)
{
    // The texts are shared with the record, not copied; the UTF-8 conversion of a large sample happens on
    // the worker too.
    task_.run(
        this,
        [request = std::move(request)] {
            return generate(request.jsonInput.toStdString(), request.className.toStdString(), request.options);
        },
        [this](GenerationResult result) {
            if (waiting_) {
                Request next = std::move(*waiting_);
                waiting_.reset();
                start(std::move(next));
                return;
            }
            onResult_(result);
        });
}
