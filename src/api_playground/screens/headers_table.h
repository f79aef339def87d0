#pragma once

#include <QByteArray>
#include <QList>
#include <QTableWidget>

#include <utility>

// An answer's headers in a read-only two-column list (name, value), in the order they arrived, with
// duplicates. Rows can be selected and copied (Ctrl+C) as "Name: value" lines.
class HeadersTable final : public QTableWidget {
public:
    explicit HeadersTable(QWidget* parent = nullptr);

    void showHeaders(const QList<std::pair<QByteArray, QByteArray>>& headers);
    // The selected rows (all when none is selected) as "Name: value" lines.
    QString selectedText() const;
    void copySelection() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<std::pair<QByteArray, QByteArray>> shown_;
};
