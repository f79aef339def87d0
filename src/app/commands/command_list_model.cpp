/*
 * Presents the commands to a list view in ranked order. commands_ keeps the full set, and shown_
 * holds the indexes chosen by rankCommands() for the current query and recent list. Both setters
 * redo the ranking inside a model reset.
 */
#include "src/app/commands/command_list_model.h"

#include "src/app/commands/command_ranking.h"

CommandListModel::CommandListModel(QObject* parent) : QAbstractListModel(parent) {}

void CommandListModel::setCommands(std::vector<Command> commands, QStringList recent)
{
    beginResetModel();
    commands_ = std::move(commands);
    recent_ = std::move(recent);
    // The old indexes refer to the replaced commands, so they must be renewed before the reset
    // ends.
    shown_ = rankCommands(commands_, query_, recent_);
    endResetModel();
}

void CommandListModel::setQuery(const QString& query)
{
    beginResetModel();
    query_ = query;
    shown_ = rankCommands(commands_, query_, recent_);
    endResetModel();
}

const Command* CommandListModel::commandAt(int row) const
{
    // An invalid index has row -1 and ends here. The returned pointer holds only until the next
    // setCommands().
    if (row < 0 || row >= int(shown_.size())) return nullptr;
    return &commands_[std::size_t(shown_[std::size_t(row)])];
}

// A flat list: rows have no children.
int CommandListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant CommandListModel::data(const QModelIndex& index, int role) const
{
    const Command* command = commandAt(index.row());
    if (!command) return {};
    switch (role) {
        case Qt::DisplayRole:
            return command->title;
        case detailRole:
            return command->detail;
        case groupRole:
            return command->group;
        case Qt::AccessibleTextRole:
            return command->detail.isEmpty() ? command->title : command->title + QStringLiteral(", ") + command->detail;
        case Qt::ToolTipRole:
            return command->detail.isEmpty() ? QVariant() : QVariant(command->detail);
        default:
            return {};
    }
}
