/*
 * Binds each entry of the tools table to the function that does the work, and hands out that one
 * table.
 */
#include "src/app/tools/instance_channel.h"
#include "src/app/tools/tool_actions.h"
#include "src/app/tools/tool_factories.h"
#include "src/app/tools/tools_api.h"

const ToolsApi* korvaneToolsApi()
{
    // Filled by position, so the order here must match the struct's fields.
    static const ToolsApi table{
        {},
        createApiToolWindow,
        createDataClassGeneratorTool,
        createContainerBuilder,
        createSettingsView,
        createApiToolTab,
        tool_actions::newRequestTab,
        tool_actions::openRequestTabs,
        tool_actions::showRequestTab,
        tool_actions::openGeneratorWithSample,
        tool_actions::importCurl,
        tool_actions::currentOutput,
        InstanceChannel::ask,
        InstanceChannel::listen,
    };
    return &table;
}
