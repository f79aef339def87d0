#pragma once

#include "src/api_playground/environment/environment.h"
#include "src/api_playground/request_options.h"

#include <QList>
#include <QStringList>
#include <QTableWidget>

#include <functional>

// Rows of name and value with an enable box each, editable in place; a last empty row takes new ones.
// Names can be completed from a list (the common header names). Delete removes the current row.
class KeyValueTable final : public QTableWidget {
public:
    KeyValueTable(const QString& accessibleName, QStringList nameCompletions = {}, QWidget* parent = nullptr);

    // Called with every row (the empty last one left out) after each edit by the user.
    void setChangeHandler(std::function<void(const QList<RequestOptions::Row>&)> handler)
    {
        onChange_ = std::move(handler);
    }
    void showRows(const QList<RequestOptions::Row>& rows);
    QList<RequestOptions::Row> rows() const;
    // The active environment's variables: a cell holding `{{name}}` shows what it sends in its tooltip
    // (secret values as "•••", unknown names said).
    void setVariables(const QList<Environment::Variable>& variables);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addEmptyRow();
    void edited();
    void showResolved();

    std::function<void(const QList<RequestOptions::Row>&)> onChange_;
    bool drawing_ = false;
    QList<Environment::Variable> variables_;
};
