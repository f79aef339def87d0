#pragma once

#include "src/app/commands/command.h"

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

// The palette's list: the commands offered while it is open, filtered and ordered for the typed query.
class CommandListModel final : public QAbstractListModel {
public:
    static constexpr int detailRole = Qt::UserRole + 1;
    static constexpr int groupRole = Qt::UserRole + 2;

    explicit CommandListModel(QObject* parent = nullptr);

    void setCommands(std::vector<Command> commands, QStringList recent);
    void setQuery(const QString& query);

    // Null past the end.
    const Command* commandAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Command> commands_;
    QStringList recent_;
    std::vector<int> shown_;
    QString query_;
};
