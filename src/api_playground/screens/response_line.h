#pragma once

#include "src/api_playground/response_meta.h"

#include <QWidget>

class QLabel;

// The line above a tab's response: status code and reason coloured by class (2xx green, 3xx blue, 4xx
// orange, 5xx red), the time from sending to the last byte, the body's size, and a mark when the body
// shown is an error answer or was too large to keep. Hidden while there is no answer to describe.
class ResponseLine final : public QWidget {
public:
    explicit ResponseLine(QWidget* parent = nullptr);

    void showMeta(const ResponseMeta& meta, bool dark);

    QLabel* statusLabel() const { return status_; }
    QLabel* timeLabel() const { return time_; }
    QLabel* sizeLabel() const { return size_; }
    QLabel* noteLabel() const { return note_; }

    // "200 OK", "404 Not Found"; the code alone when the server sent no reason.
    static QString statusText(const ResponseMeta& meta);
    // "12 ms"; "1.5 s" from ten seconds up.
    static QString timeText(qint64 ms);
    // "512 B", "1.2 KB", "3.4 MB".
    static QString sizeText(qint64 bytes);
    static QRgb statusColor(int status);

private:
    QLabel* status_;
    QLabel* time_;
    QLabel* size_;
    QLabel* note_;
};
