#pragma once

#include <QString>

#include <functional>

// One entry of the command palette. A command registered without `run` is known by name but not provided yet
// (a feature fills it in later) and is not offered.
struct Command {
    QString id;      // stable across runs: the key of the recently-used list
    QString title;   // what the palette shows first and searches
    QString detail;  // shown after the title and searched too: a URL, a shortcut
    QString group;   // "Tool", "Action" or "Tab"
    std::function<void()> run;
};
