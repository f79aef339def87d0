/*
 * Folds successive edits of a tab into one and compares the result with the stored record. An
 * unset field means unchanged, while a set but empty string is a real change.
 */
#include "src/api_playground/store/tab_edit.h"

void TabEdit::merge(const TabEdit& newer)
{
    if (newer.reqestBody) reqestBody = newer.reqestBody;
    if (newer.type) type = newer.type;
    if (newer.url) url = newer.url;
    if (newer.title) title = newer.title;
    if (newer.response) response = newer.response;
    if (newer.request) request = newer.request;
}

ApiTool TabEdit::applyTo(const ApiTool& record) const { return record.copyWith(reqestBody, type, url, title); }

bool TabEdit::clashes(const ApiTool& seen, const ApiTool& stored) const
{
    // With "a" seen and "b" stored, our "c" clashes but our "b" does not; an unset field is never
    // dereferenced.
    const auto changedElsewhere = [](const auto& ours, const auto& before, const auto& now) {
        return ours && now != before && now != *ours;
    };
    return changedElsewhere(reqestBody, seen.reqestBody(), stored.reqestBody()) ||
           changedElsewhere(type, seen.type(), stored.type()) || changedElsewhere(url, seen.url(), stored.url()) ||
           changedElsewhere(title, seen.title(), stored.title());
}
