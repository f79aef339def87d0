#pragma once

#include "src/api_playground/curl/tab_request.h"

#include <QString>

// A tab's request as a Dart program that sends it: with `package:http` or with `dio`. The method, URL,
// headers (the tab's enabled ones, the body's content type and the Authorization of its auth settings, a
// repeated name joined by ", " as the tab sends it) and body are the tab's; the text is laid out by the
// project's Dart formatter, so it reads as `dart format` would leave it.
namespace dart_snippet {

QString http(const TabRequest& tab);
QString dio(const TabRequest& tab);

// `text` as a single-quoted Dart string literal.
QString literal(const QString& text);

}  // namespace dart_snippet
