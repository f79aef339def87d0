#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// What is known of a tab's last answer besides its body: the response line and the headers.
struct ResponseMeta {
    bool answered = false;  // an HTTP answer arrived (any status)
    int status = 0;
    QString reason;
    qint64 elapsedMs = 0;
    qint64 bodyBytes = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The body was larger than a restart keeps: only this line came back from the store.
    bool bodyNotKept = false;

    bool isErrorAnswer() const { return answered && (status < 200 || status > 299); }

    friend bool operator==(const ResponseMeta&, const ResponseMeta&) = default;
};
