/*
 * Scores each command against the query, drops those without a score, adds a bonus for recent use
 * and sorts indices, so the commands themselves stay where they are. A blank query skips the
 * scoring and sorts by recency alone.
 */
#include "src/app/commands/command_ranking.h"

#include "src/app/commands/fuzzy_match.h"

#include <QHash>

#include <algorithm>

namespace {

// A title match beats one that needs the detail as well.
constexpr int detailPenalty = 12;

// For "clip", the title "Import curl" has no match, but with the detail "from the clipboard" added
// it scores 15, less the penalty 3. When the title matches too, the higher of the two scores
// counts.
std::optional<int> scoreOf(const Command& command, QStringView query)
{
    const std::optional<int> title = fuzzyScore(query, command.title);
    if (command.detail.isEmpty()) return title;
    const QString both = command.title + QLatin1Char(' ') + command.detail;
    std::optional<int> combined = fuzzyScore(query, both);
    if (combined) *combined -= detailPenalty;
    if (!title) return combined;
    if (!combined) return title;
    return std::max(*title, *combined);
}

}  // namespace

std::vector<int> rankCommands(const std::vector<Command>& commands, QStringView query, const QStringList& recent)
{
    // Ids that are not in `recent` all share the rank recent.size(), just after the oldest one.
    QHash<QString, int> recentRank;
    for (int i = 0; i < recent.size(); ++i) recentRank.insert(recent[i], i);
    const auto rankOf = [&](const Command& c) { return recentRank.value(c.id, int(recent.size())); };

    struct Entry {
        int index;
        int score;
        int recency;
    };
    std::vector<Entry> entries;
    entries.reserve(commands.size());
    const bool blank = query.trimmed().isEmpty();
    for (int i = 0; i < int(commands.size()); ++i) {
        const Command& command = commands[std::size_t(i)];
        const int recency = rankOf(command);
        if (blank) {
            entries.push_back({i, 0, recency});
            continue;
        }
        const std::optional<int> score = scoreOf(command, query);
        if (!score) continue;
        // The last few used count for a little more, fading with age.
        const int bonus = recency < 10 ? 10 - recency : 0;
        // The bonus is 10 at recency 0, 1 at recency 9 and nothing from 10 on.
        entries.push_back({i, *score + bonus, recency});
    }
    // Entries were added in command order, and the stable sort keeps that order between equals.
    std::stable_sort(entries.begin(), entries.end(), [blank](const Entry& a, const Entry& b) {
        if (blank) return a.recency < b.recency;
        if (a.score != b.score) return a.score > b.score;
        return a.recency < b.recency;
    });
    std::vector<int> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.index);
    return out;
}
