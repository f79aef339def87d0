#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// The stored dark-mode preference. Reads and writes finish later, on the UI thread, through callbacks
// bound to a context object so they are dropped when the context goes away.
class SharedPrefsRepo final {
public:
    static constexpr const char* themeStateKey = "THEME_STATE";

    // The store lives in the per-user configuration folder unless a file is given (tests).
    explicit SharedPrefsRepo(QString filePath = {});
    ~SharedPrefsRepo();

    // Yields the stored preference, true when absent. A value that is not a boolean is a read failure:
    // one line goes to standard error and `onValue` is never called.
    void isDarkModeEnabled(QObject* context, std::function<void(bool)> onValue);

    // Stores the value; `onSaved` runs once it is written. A failed write reports one line on standard
    // error and does not run `onSaved`.
    void saveIsDarkMode(bool value, QObject* context = nullptr, std::function<void()> onSaved = {});

    QString filePath() const { return filePath_; }

    // Forgets what was read from the file, so the next read sees the file as it is now (another process, or a
    // test starting afresh, may have changed it).
    void reload();

private:
    QSettings& store();

    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};
