#pragma once

#include "src/api_playground/request_options.h"

#include <QTabWidget>

#include <functional>

class KeyValueTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;

// Beside the request body: tabs for the query Params, the Headers, Auth (none, Bearer token, Basic user
// and password) and the Body kind (none, JSON, text, form rows). Tells every change by the user.
class RequestOptionsPanel final : public QTabWidget {
public:
    explicit RequestOptionsPanel(QWidget* parent = nullptr);

    void setChangeHandler(std::function<void(const RequestOptions&)> handler) { onChange_ = std::move(handler); }
    void showOptions(const RequestOptions& options);
    // The "Send the body with GET" box shows only while the method is GET.
    void showMethod(RequestType type);
    const RequestOptions& options() const { return options_; }

    KeyValueTable* paramsTable() const { return params_; }
    KeyValueTable* headersTable() const { return headers_; }
    KeyValueTable* formTable() const { return form_; }
    QComboBox* authKind() const { return authKind_; }
    QLineEdit* tokenInput() const { return token_; }
    QLineEdit* userInput() const { return user_; }
    QLineEdit* passwordInput() const { return password_; }
    QComboBox* bodyKind() const { return bodyKind_; }
    QCheckBox* bodyWithGet() const { return bodyWithGet_; }

    // The header names offered while typing a header's name.
    static QStringList commonHeaderNames();

private:
    void changed();

    KeyValueTable* params_;
    KeyValueTable* headers_;
    QComboBox* authKind_;
    QStackedWidget* authFields_;
    QLineEdit* token_;
    QLineEdit* user_;
    QLineEdit* password_;
    QComboBox* bodyKind_;
    QCheckBox* bodyWithGet_;
    KeyValueTable* form_;
    RequestOptions options_;
    std::function<void(const RequestOptions&)> onChange_;
    bool drawing_ = false;
};
