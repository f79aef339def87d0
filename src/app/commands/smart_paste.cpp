/*
 * Sorts text by what classifyClipboard() finds in it and sends it to the generator, a new request
 * tab or the curl importer. The importer sits in one static slot that paste() and the palette's
 * "Import curl" command share, so setting it changes both at once.
 */
#include "src/app/commands/smart_paste.h"

#include "src/app/commands/clipboard_kind.h"
#include "src/app/commands/command_registry.h"
#include "src/app/commands/feature_actions.h"
#include "src/app/commands/shell_commands.h"

#include <QClipboard>
#include <QGuiApplication>

namespace smart_paste {
namespace {

CurlImporter& curlImporter()
{
    static CurlImporter importer;
    return importer;
}

}  // namespace

// The importer is stored first because canImportCurl() tests the stored one. With an empty
// importer fromClipboard stays empty too, and provide() then withdraws the palette's command.
void setCurlImporter(CurlImporter importer)
{
    curlImporter() = std::move(importer);
    std::function<void()> fromClipboard;
    if (canImportCurl()) {
        // The importer words its own message for a clipboard that holds no curl command.
        fromClipboard = [] {
            const QClipboard* clipboard = QGuiApplication::clipboard();
            // Asked again when the command runs, since the importer may have been replaced or
            // removed since the command was handed out.
            if (canImportCurl()) curlImporter()(clipboard ? clipboard->text().trimmed() : QString());
        };
    }
    CommandRegistry::global().provide(command_ids::importCurl, std::move(fromClipboard));
}

bool canImportCurl() { return bool(curlImporter()); }

QString paste(App& app, const QString& text)
{
    switch (classifyClipboard(text)) {
        case ClipboardKind::Json:
            feature_actions::openGeneratorWithSample(app, text.trimmed());
            return {};
        case ClipboardKind::Url:
            feature_actions::newRequestTab(app, text.trimmed());
            return {};
        case ClipboardKind::Curl:
            if (!canImportCurl())
                return QStringLiteral(
                    "The clipboard holds a curl command; importing curl commands is not available "
                    "yet.");
            // The importer returns nothing, so any message about the curl command has to come from
            // the importer itself.
            curlImporter()(text.trimmed());
            return {};
        case ClipboardKind::Other:
            break;
    }
    // Text of blanks alone gets the same message as an empty clipboard.
    if (text.trimmed().isEmpty()) return QStringLiteral("The clipboard holds no text to paste.");
    return QStringLiteral(
        "Smart paste takes JSON, a web address or a curl command; the clipboard holds none of "
        "these.");
}

QString pasteClipboard(App& app)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return paste(app, clipboard ? clipboard->text() : QString());
}

}  // namespace smart_paste
