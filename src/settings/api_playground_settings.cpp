/*
 * Reads and writes the response limit through a QSettings opened afresh on each call, so a path
 * changed with setFilePath counts from the next call on. Reading replaces an out-of-range number
 * with the default, while writing clamps it.
 */
#include "src/settings/api_playground_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {

QString& configuredPath()
{
    static QString path;
    return path;
}

}  // namespace

void ApiPlaygroundSettings::setFilePath(const QString& path) { configuredPath() = path; }

QString ApiPlaygroundSettings::filePath()
{
    if (!configuredPath().isEmpty()) return configuredPath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("api_playground.ini"));
}

qint64 ApiPlaygroundSettings::maxResponseBytes()
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    bool ok = false;
    const qint64 value = settings.value(QLatin1String(maxResponseKey)).toLongLong(&ok);
    // Missing or non-numeric text leaves ok false; a stored 500000 parses but is below the
    // minimum, so it reads as 1000000000.
    if (!ok || value < smallestMaxResponseBytes || value > largestMaxResponseBytes) return defaultMaxResponseBytes;
    return value;
}

bool ApiPlaygroundSettings::setMaxResponseBytes(qint64 bytes)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(maxResponseKey),
                      std::clamp(bytes, smallestMaxResponseBytes, largestMaxResponseBytes));
    // Writes the change out now, so that status() below can report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
