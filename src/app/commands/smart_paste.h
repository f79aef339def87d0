#pragma once

#include <QString>

#include <functional>

class App;

// Smart paste: acts on what the clipboard holds when the user asks (Ctrl+Shift+V or the palette), never before.
// JSON opens the class generator with it as the sample, a web address opens a new GET tab with it, a curl
// command goes to the curl importer.
namespace smart_paste {

// Turns a curl command line into a request tab. The one place a curl parser plugs in; until one does, smart
// paste says that curl import is not available yet and the palette leaves "Import curl" out.
using CurlImporter = std::function<void(const QString& command)>;
void setCurlImporter(CurlImporter importer);
bool canImportCurl();

// Acts on `text` as smart paste does and returns the message to show the user; empty when the action speaks
// for itself (a screen opened).
QString paste(App& app, const QString& text);

// Reads the clipboard, then paste().
QString pasteClipboard(App& app);

}  // namespace smart_paste
