#pragma once

#include <QString>

// What a pasted text is, for smart paste.
enum class ClipboardKind {
    Json,  // a JSON object or array: a sample for the class generator
    Curl,  // a curl command line
    Url,   // one http or https address
    Other,
};

ClipboardKind classifyClipboard(const QString& text);
