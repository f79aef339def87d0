#pragma once

#include <QByteArrayView>
#include <QString>

// Names made from a request's URL for what is done with its response.
namespace response_names {

// The Dart class name for a response: the URL's last path segment that is not a number, an extension
// dropped, made singular and written in upper camel case as the class generator writes names
// (`/api/v1/users/42` -> User, `/orders` -> Order, `/user-profiles.json` -> UserProfile); "Response" when
// the path has no such segment.
QString className(const QString& url);

// The file name Save offers: the URL's last path segment (or "response") with the extension of the content
// type (.json, .xml, .html, .csv, .txt), unless it already ends so.
QString saveFileName(const QString& url, QByteArrayView contentType);

}  // namespace response_names
