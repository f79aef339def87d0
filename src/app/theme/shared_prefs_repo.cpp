/*
 * Reads and writes one boolean in an INI file through a QSettings object that store() opens on
 * first use and both operations share. The two public operations only queue their work with
 * later(), so a callback never runs before the call that asked for it has returned. A failure
 * prints a line and skips the callback.
 */
#include "src/app/theme/shared_prefs_repo.h"

#include "src/app/console.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <optional>

namespace {

QString defaultFilePath()
{
    // This folder is built from the names set on QCoreApplication, so they have to be set before a
    // default path is asked for.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("preferences.ini"));
}

// The file stores text; a boolean is the text true or false and nothing else.
std::optional<bool> asBoolean(const QVariant& value, bool& valid)
{
    // Tells the two empty results apart: a missing key returns nothing with valid still true,
    // while a text such as "yes" or "TRUE" returns nothing with valid false.
    valid = true;
    if (!value.isValid()) return std::nullopt;
    // A value saved earlier in this run can still come back as a real boolean rather than as text.
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString();
    if (value.typeId() == QMetaType::QString && text == QLatin1String("true")) return true;
    if (value.typeId() == QMetaType::QString && text == QLatin1String("false")) return false;
    valid = false;
    return std::nullopt;
}

void later(QObject* context, std::function<void()> work)
{
    // Without a context the application object stands in, so the work is tied to the event loop
    // alone.
    if (context)
        QTimer::singleShot(0, context, std::move(work));
    else
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

}  // namespace

SharedPrefsRepo::SharedPrefsRepo(QString filePath)
    : filePath_(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
}

SharedPrefsRepo::~SharedPrefsRepo() = default;

// Destroying a QSettings writes out its pending changes; the next store() call then opens the file
// again.
void SharedPrefsRepo::reload() { settings_.reset(); }

QSettings& SharedPrefsRepo::store()
{
    if (!settings_) settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
    return *settings_;
}

void SharedPrefsRepo::isDarkModeEnabled(QObject* context, std::function<void(bool)> onValue)
{
    later(context, [this, onValue = std::move(onValue)] {
        QSettings& settings = store();
        // Checked before the value is looked up: a file that cannot be read would otherwise look
        // like a missing key and yield true.
        if (settings.status() != QSettings::NoError) {
            console::printErrorLine(QStringLiteral("Could not read the preferences file %1").arg(filePath_));
            return;
        }
        const QVariant raw = settings.value(QLatin1String(themeStateKey));
        bool valid = true;
        const std::optional<bool> stored = asBoolean(raw, valid);
        if (!valid) {
            console::printErrorLine(QStringLiteral("Could not read the dark-mode preference: %1 holds \"%2\", "
                                                   "which is not a boolean; keeping the dark theme")
                                        .arg(QLatin1String(themeStateKey), raw.toString()));
            return;
        }
        console::printLine(
            QStringLiteral("Shared pref %1")
                .arg(stored ? (*stored ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null")));
        // A missing key is logged as null but reaches the callback as true.
        if (onValue) onValue(stored.value_or(true));
    });
}

void SharedPrefsRepo::saveIsDarkMode(bool value, QObject* context, std::function<void()> onSaved)
{
    later(context, [this, value, onSaved = std::move(onSaved)] {
        QSettings& settings = store();
        settings.setValue(QLatin1String(themeStateKey), value);
        // setValue() changes only the copy in memory. Syncing here writes the file now, so that
        // the status below tells whether this write worked.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            console::printErrorLine(QStringLiteral("Could not save the dark-mode preference to %1").arg(filePath_));
            return;
        }
        console::printLine(QStringLiteral("Saved state isDark : %1").arg(value ? "true" : "false"));
        if (onSaved) onSaved();
    });
}
