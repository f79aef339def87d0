#pragma once

#include "src/api_playground/environment/environment.h"

#include <QDialog>

class QListWidget;
class QTableWidget;

// Edits the environments: a list of names on the left (add, rename in place, remove), the variables of
// the chosen one on the right (name, value, secret). Secret values are masked while not being edited.
class EnvironmentDialog final : public QDialog {
public:
    explicit EnvironmentDialog(EnvironmentList environments, QWidget* parent = nullptr);

    // What the user ended with (when accepted).
    EnvironmentList environments();

    QListWidget* environmentList() const { return names_; }
    QTableWidget* variableTable() const { return variables_; }

private:
    void showVariables(int row);
    void keepVariables();
    void addEmptyRow();

    EnvironmentList environments_;
    QListWidget* names_;
    QTableWidget* variables_;
    int shown_ = -1;
    bool drawing_ = false;
};
