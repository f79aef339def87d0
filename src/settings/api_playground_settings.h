#pragma once

#include <QString>
#include <QtGlobal>

// The API Playground's own settings, kept with QSettings in "api_playground.ini" in the per-user
// configuration folder. Every value goes through a typed accessor: a missing value, or one that is not a
// number in range, reads as the default.
class ApiPlaygroundSettings final {
public:
    static constexpr const char* maxResponseKey = "api_playground/max_response_bytes";
    // 1 GB: a response past it stops with a reason.
    static constexpr qint64 defaultMaxResponseBytes = 1'000'000'000;
    static constexpr qint64 smallestMaxResponseBytes = 1'000'000;
    static constexpr qint64 largestMaxResponseBytes = qint64{64} * 1'000'000'000;

    // Tests give a file of their own; empty means the per-user configuration folder.
    static void setFilePath(const QString& path);
    static QString filePath();

    static qint64 maxResponseBytes();
    // Kept within smallest..largest. False when the file could not be written.
    static bool setMaxResponseBytes(qint64 bytes);
};
