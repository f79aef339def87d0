#pragma once

#include "classgen/generator_options.h"

#include <optional>
#include <sstream>
#include <string>

// The generator's command-line flags (--fields MODE, --final, --copy-with, --equality, --to-string, --dates,
// --style STYLE, --sort) read from one line, for the option fixtures; nullopt on a flag it does not know.
inline std::optional<classgen::GeneratorOptions> optionsFromFlags(const std::string& line)
{
    classgen::GeneratorOptions options;
    std::istringstream words(line);
    std::string flag;
    while (words >> flag) {
        if (flag == "--fields") {
            std::string mode;
            words >> mode;
            const auto m = classgen::fieldModeFromName(mode);
            if (!m) return std::nullopt;
            options.fields = *m;
        } else if (flag == "--style") {
            std::string style;
            words >> style;
            const auto s = classgen::classStyleFromName(style);
            if (!s) return std::nullopt;
            options.style = *s;
        } else if (flag == "--final") {
            options.finalFields = true;
        } else if (flag == "--copy-with") {
            options.copyWith = true;
        } else if (flag == "--equality") {
            options.equality = true;
        } else if (flag == "--to-string") {
            options.toStringMethod = true;
        } else if (flag == "--dates") {
            options.dates = true;
        } else if (flag == "--sort") {
            options.sortMembers = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}
