/*
 * Keeps the recently run commands and the window's placement in an INI file. Each read or write
 * opens its own QSettings on filePath_, so the object caches no values, and what is read is
 * checked before it is returned.
 */
#include "src/app/shell_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString recentKey = QStringLiteral("palette/recent");
const QString geometryKey = QStringLiteral("window/geometry");
const QString maximizedKey = QStringLiteral("window/maximized");

// The standard location depends on the application's and organization's names, so they must be set
// before a ShellSettings is made without a path.
QString defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("shell.ini"));
}

}  // namespace

ShellSettings::ShellSettings(QString filePath) : filePath_(filePath.isEmpty() ? defaultFilePath() : filePath) {}

QStringList ShellSettings::recentCommands() const
{
    const QSettings settings(filePath_, QSettings::IniFormat);
    QStringList ids = settings.value(recentKey).toStringList();
    // Cleaned before the cut below, so empty and repeated ids use up none of the limit; the first
    // of each repeated id stays.
    ids.removeAll(QString());
    ids.removeDuplicates();
    return ids.mid(0, recentCommandLimit);
}

void ShellSettings::noteCommandRun(const QString& id)
{
    if (id.isEmpty()) return;
    QStringList ids = recentCommands();
    // Removing the id before prepending it moves it to the front: with a, b, c stored, running b
    // leaves b, a, c.
    ids.removeAll(id);
    ids.prepend(id);
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(recentKey, ids.mid(0, recentCommandLimit));
}

std::optional<WindowPlacement> ShellSettings::windowPlacement() const
{
    const QSettings settings(filePath_, QSettings::IniFormat);
    const QVariant stored = settings.value(geometryKey);
    // Stored as four numbers, so the file stays readable and a hand edit cannot smuggle in another type.
    const QStringList parts = stored.toStringList();
    // A missing key gives an empty list, so a first start ends here with no placement.
    if (parts.size() != 4) return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    const QRect normal(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (normal.width() < 1 || normal.height() < 1) return std::nullopt;
    // Anything but the exact text "true", a missing key included, counts as not maximized.
    return WindowPlacement{normal, settings.value(maximizedKey).toString() == QLatin1String("true")};
}

void ShellSettings::setWindowPlacement(const WindowPlacement& placement)
{
    QSettings settings(filePath_, QSettings::IniFormat);
    const QRect& r = placement.normal;
    settings.setValue(geometryKey, QStringList{QString::number(r.x()), QString::number(r.y()),
                                               QString::number(r.width()), QString::number(r.height())});
    settings.setValue(maximizedKey, placement.maximized ? QStringLiteral("true") : QStringLiteral("false"));
}
