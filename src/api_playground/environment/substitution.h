#pragma once

#include "src/api_playground/environment/environment.h"
#include "src/api_playground/request_options.h"

#include <QString>
#include <QStringList>

// `{{name}}` (spaces inside the braces allowed) replaced by the value of the variable of that name. One
// pass: a value that itself holds `{{` is put in as it is, never expanded again. Names that no variable
// has are left in place and listed.
namespace substitution {

struct Result {
    QString text;
    // Unknown names in order of first use, each once.
    QStringList unknown;
};

Result substitute(const QString& text, const QList<Environment::Variable>& variables);

// The same text with the values of secret variables shown as "•••" (for tooltips).
QString resolvedForScreen(const QString& text, const QList<Environment::Variable>& variables);

// The request with every variable replaced: URL, params, headers, auth and body (form rows included).
struct Request {
    QString url;
    QString body;
    RequestOptions options;
    QStringList unknown;
};
Request resolve(const QString& url, const QString& body, const RequestOptions& options,
                const QList<Environment::Variable>& variables);

// What the screen says when a request names variables the active environment does not have.
QString unknownMessage(const QStringList& names);

}  // namespace substitution
