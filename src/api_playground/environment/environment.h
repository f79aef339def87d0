#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// A named set of variables (base_url, token, ...) that `{{name}}` in a request stands for while the set is
// the active one. A secret variable's value is masked on screen and never printed.
struct Environment {
    struct Variable {
        QString name;
        QString value;
        bool secret = false;
        friend bool operator==(const Variable&, const Variable&) = default;
    };

    std::int64_t id = 0;
    QString name;
    bool active = false;
    QList<Variable> variables;

    friend bool operator==(const Environment&, const Environment&) = default;
};

using EnvironmentList = QList<Environment>;
