#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

// One generation's outcome: the text for the output panel and the lines the generator printed.
struct GenerationResult {
    std::uint64_t sequence = 0;
    std::string text;
    std::string debugLines;    // class-lookup lines for standard output
    std::string errorMessage;  // the decoding error for standard error, as one piece
};

// Runs the Dart class generator for a screen. Small samples are generated at once, inside the drawing;
// large ones on a background thread so typing never stalls, the newest request replacing any that has not
// started yet. Results arrive on the user-interface thread, and only the result of the newest request
// reaches `onResult`.
class ClassGeneration final : public QObject {
    Q_OBJECT

public:
    // Inputs up to this many characters are generated synchronously.
    static constexpr std::size_t kSynchronousLimit = 512 * 1024;

    explicit ClassGeneration(std::function<void(const GenerationResult&)> onResult, QObject* parent = nullptr);

    void request(const QString& jsonInput, const QString& className);

    bool busy() const { return awaited_ != 0; }

    static GenerationResult generate(std::uint64_t sequence, const std::string& json, const std::string& className);

    // Hands a result to `onResult` unless a newer request has been made since. User-interface thread only.
    void deliver(const GenerationResult& result);

private:
    std::function<void(const GenerationResult&)> onResult_;
    std::uint64_t sequence_ = 0;
    std::uint64_t awaited_ = 0;  // sequence of the background request still to come, 0 when none
};
