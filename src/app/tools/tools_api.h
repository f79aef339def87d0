#pragma once

#include "src/app/commands/feature_actions.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

class App;
class QObject;
class QWidget;

// Everything of the tools the shell uses, as one table. The tools (and the network, SQL and editor libraries
// only they need) are a module of their own that the program loads after its first frame, so the window opens
// without them; builds that link everything into one program (the tests, say) hand out the same table.
struct ToolsApi {
    // Why the tools could not be loaded; empty when they were.
    QString failure;

    QWidget* (*createApiToolWindow)(QWidget* parent);
    QWidget* (*createDataClassGeneratorTool)(QWidget* parent);
    QWidget* (*createContainerBuilder)(QWidget* parent);
    QWidget* (*createSettingsView)(QWidget* parent);
    void (*createApiToolTab)();

    void (*newRequestTab)(App& app, const QString& url);
    std::vector<feature_actions::OpenTab> (*openRequestTabs)();
    void (*showRequestTab)(std::int64_t id);
    void (*openGeneratorWithSample)(App& app, const QString& json, const QString& className);
    QString (*importCurl)(App& app, const QString& command);
    QString (*currentOutput)(const App& app);

    // The one-window rule's channel between a later start and the running copy (see SingleInstance).
    bool (*askRunningCopy)(const QString& key);
    QObject* (*listenForLaterStarts)(const QString& key, QObject* parent, std::function<void()> onRequest,
                                     QString* error);
};

// The tools' table, loading them on first use. When they cannot be loaded, the table's screens say why and its
// actions do nothing.
const ToolsApi& toolsApi();

// The table as the tools themselves hand it out: the one symbol the shell looks up in the module.
extern "C" Q_DECL_EXPORT const ToolsApi* korvaneToolsApi();
