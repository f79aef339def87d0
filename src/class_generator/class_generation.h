#pragma once

#include "classgen/field_rename.h"
#include "classgen/generator_options.h"
#include "classgen/json_error.h"
#include "platform/async/latest_task.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One generation's outcome: the text for the output panel and the lines the generator printed.
struct GenerationResult {
    QByteArray text;           // UTF-8, made on the worker: shown, kept and printed without a copy
    std::string debugLines;    // class-lookup lines for standard output
    std::string errorMessage;  // the decoding error for standard error, as one piece
    std::vector<classgen::FieldRename> renames;
    std::optional<classgen::JsonError> jsonError;  // where and why the sample is not JSON
};

// Runs the Dart class generator for a screen. Samples small enough to be generated well within a frame
// are generated at once, inside the drawing, so typing into them shows the classes without delay; larger
// ones on a worker, so typing never waits for the generator. The newest request wins: the result of an
// older one is dropped, whichever way either of them ran. Results reach `onResult` on the user-interface
// thread.
//
// One worker at a time: a request made while a large sample is being generated waits for that run to end
// (a newer one replaces it while it waits), and the run's result, already outdated, is dropped. Typing fast
// into a large sample then keeps one core busy with the generator, not every core with runs nobody will
// see, and the window keeps a core of its own.
class ClassGeneration final : public QObject {
    Q_OBJECT

public:
    // Inputs up to this many characters are generated synchronously. Time grows faster than size for deep
    // nesting: the slowest samples known (objects or lists nested as deep as the size allows) take about
    // 2 ms at this size, 15 ms at twice it, while ordinary samples take well under a millisecond.
    static constexpr qsizetype kSynchronousLimit = 256;

    explicit ClassGeneration(std::function<void(const GenerationResult&)> onResult, QObject* parent = nullptr);

    void request(const QString& jsonInput, const QString& className, const classgen::GeneratorOptions& options = {});

    // True while a request is being generated on a worker or waits for one.
    bool busy() const { return task_.isRunning() || waiting_.has_value(); }

    static GenerationResult generate(const std::string& json, const std::string& className,
                                     const classgen::GeneratorOptions& options = {});

private:
    struct Request {
        QString jsonInput;
        QString className;
        classgen::GeneratorOptions options;
    };

    void start(Request request);

    std::function<void(const GenerationResult&)> onResult_;
    async::LatestTask task_;
    std::optional<Request> waiting_;  // the newest request, made while a worker was busy
};
