#include "src/app/console.h"
#include "src/app/tools/tools_api.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QStringList>

// The program proper: the tools are a module beside the program (as built) or in its library folder (as
// installed), loaded the first time the shell needs them.
namespace {

QString& loadFailure()
{
    static QString failure;
    return failure;
}

// What the shell gets when the module is missing or broken: every screen says why, every action does nothing.
QWidget* failureScreen(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("This tool could not be loaded: %1").arg(loadFailure()), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(40);
    return label;
}

const ToolsApi* failureTable()
{
    static const ToolsApi table{
        loadFailure(),
        failureScreen,
        failureScreen,
        failureScreen,
        failureScreen,
        [] {},
        [](App&, const QString&) {},
        [] { return std::vector<feature_actions::OpenTab>(); },
        [](std::int64_t) {},
        [](App&, const QString&, const QString&) {},
        [](App&, const QString&) {
            return QStringLiteral("The API Playground could not be loaded: %1").arg(loadFailure());
        },
        [](const App&) { return QString(); },
        [](const QString&) { return false; },
        [](const QString&, QObject*, std::function<void()>, QString* error) -> QObject* {
            if (error) *error = loadFailure();
            return nullptr;
        },
    };
    return &table;
}

const ToolsApi* load()
{
    const QString base = QCoreApplication::applicationDirPath();
    const QStringList folders{base, QDir(base).filePath(QStringLiteral(KORVANE_TOOLS_INSTALL_DIR))};
    QStringList reasons;
    for (const QString& folder : folders) {
        // Not unloaded again: the tools' screens and objects live until the program ends.
        QLibrary module(QDir(folder).filePath(QStringLiteral("korvane_tools")));
        if (!module.load()) {
            reasons << module.errorString();
            continue;
        }
        using Entry = const ToolsApi* (*)();
        if (auto entry = reinterpret_cast<Entry>(module.resolve("korvaneToolsApi"))) return entry();
        reasons << module.errorString();
    }
    loadFailure() = reasons.join(QStringLiteral("; "));
    console::printErrorLine(QStringLiteral("Could not load the tools: %1").arg(loadFailure()));
    return failureTable();
}

}  // namespace

const ToolsApi& toolsApi()
{
    static const ToolsApi* const table = load();
    return *table;
}
