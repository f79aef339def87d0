#include "src/class_generator/class_generation.h"

#include "classgen/dart_code_generator.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

struct Job {
    std::uint64_t sequence = 0;
    QString json;  // shared with the record, converted on the worker so typing never copies it
    QString className;
    QPointer<ClassGeneration> requester;  // only read on the user-interface thread
};

// One long-lived worker thread for every screen: a job waiting for it is replaced by a newer one.
class BackgroundGenerator final {
public:
    static BackgroundGenerator& instance()
    {
        static BackgroundGenerator* generator = new BackgroundGenerator;  // lives until the process ends
        return *generator;
    }

    void submit(Job job)
    {
        {
            std::lock_guard lock(mutex_);
            next_ = std::move(job);
        }
        wake_.notify_one();
    }

private:
    BackgroundGenerator()
    {
        std::thread([this] { run(); }).detach();
    }

    [[noreturn]] void run()
    {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return next_.has_value(); });
                job = std::move(*next_);
                next_.reset();
            }
            GenerationResult result =
                ClassGeneration::generate(job.sequence, job.json.toStdString(), job.className.toStdString());
            job.json = QString();
            // The application object outlives every screen; the requester is checked back on its thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [requester = std::move(job.requester), result = std::move(result)] {
                    if (requester) requester->deliver(result);
                },
                Qt::QueuedConnection);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> next_;
};

}  // namespace

ClassGeneration::ClassGeneration(std::function<void(const GenerationResult&)> onResult, QObject* parent)
    : QObject(parent), onResult_(std::move(onResult))
{
}

GenerationResult ClassGeneration::generate(std::uint64_t sequence, const std::string& json,
                                           const std::string& className)
{
    classgen::DartCodeGenerator generator;
    generator.rootClassName = className;
    std::ostringstream out;
    std::ostringstream err;
    GenerationResult result;
    result.sequence = sequence;
    result.text = generator.generate(json, out, err);
    result.debugLines = out.str();
    result.errorMessage = err.str();
    return result;
}

void ClassGeneration::request(const QString& jsonInput, const QString& className)
{
    const std::uint64_t sequence = ++sequence_;
    if (static_cast<std::size_t>(jsonInput.size()) <= kSynchronousLimit) {
        awaited_ = 0;
        deliver(generate(sequence, jsonInput.toStdString(), className.toStdString()));
        return;
    }
    awaited_ = sequence;
    Job job;
    job.sequence = sequence;
    job.json = jsonInput;
    job.className = className;
    job.requester = this;
    BackgroundGenerator::instance().submit(std::move(job));
}

void ClassGeneration::deliver(const GenerationResult& result)
{
    if (result.sequence != sequence_) return;  // a newer request has been made since
    awaited_ = 0;
    onResult_(result);
}
