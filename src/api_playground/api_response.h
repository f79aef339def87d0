#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The body of an HTTP answer turned into what a request tab keeps: the compact JSON encoding of the
// answer's data. Plain computation, safe to run on a worker thread.
namespace api_response {

// "application/json", "text/json" or any "+json" subtype, parameters aside, case-insensitive.
bool isJsonContentType(QByteArrayView contentType);

// Replaces each malformed UTF-8 sequence with U+FFFD (one per maximal bad subpart); valid input comes
// back unchanged and uncopied.
QByteArray toValidUtf8(QByteArray bytes);

struct Encoded {
    bool ok = false;
    QByteArray text;  // UTF-8; the compact JSON value, or the body as a JSON string literal
    QString error;    // why a body that claims to be JSON is not
};

// A JSON body (by content type, and not empty) is parsed and written back compactly, members and their
// order kept; anything else becomes a JSON string literal of the decoded text ("" for an empty body).
// Streams through the body without building a tree, so memory stays near the size of the body.
Encoded encodeBody(QByteArray body, QByteArrayView contentType);

}  // namespace api_response
