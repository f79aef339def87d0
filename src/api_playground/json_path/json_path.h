#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// JSONPath over a JSON text, the common subset: `$` the root; `.name`, `['name']`, `["name"]`; `.*`, `[*]`;
// `[2]`, `[-1]`, `[0,2]`, `['a','b']`, `[1:3]`, `[:2]`, `[-2:]`; `..` before any of these (all descendants,
// document order); filters `[?(@.price > 10)]`, `[?(@.tag == 'x')]`, `[?(@.id)]`, with == != < <= > >=, && and
// ||, and numbers, 'strings', "strings", true, false and null. Plain C++ over QtCore; no Qt GUI, safe on a
// worker thread. The text is indexed without building values, so a 100 MB body costs one pass and matches are
// the text's own bytes (numbers keep their form, members their order).
namespace json_path {

struct Result {
    bool ok = false;
    QString error;       // a bad expression or a text that is not JSON: what and where
    QByteArray matches;  // the matched values as a compact JSON array, in document order
    qsizetype matchCount = 0;
};

// `cancelled` is asked now and then; when it says yes the result is an error "cancelled".
Result evaluate(QByteArrayView json, const QString& expression, const std::function<bool()>& cancelled = {});

// Only checks the expression: empty when it is one the evaluator reads, otherwise the message evaluate() gives.
QString checkExpression(const QString& expression);

}  // namespace json_path
