#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace code_panel {
class CodePanel;
}

// The JSON code panel of the playground in its blue frame: atelier-dune-dark in dark mode, a11y-light in
// light mode. Editable (the request body) or read-only (the response).
class JsonPanel final : public QWidget {
public:
    JsonPanel(bool readOnly, const QString& accessibleName, QWidget* parent = nullptr);
    ~JsonPanel() override;

    void setDarkMode(bool dark);
    void setText(const QString& text);
    // Hands UTF-8 straight to the editor; the fast way in for big responses.
    void setUtf8Text(const QByteArray& utf8);
    // Called after each edit with the whole new text.
    void setChangeHandler(std::function<void(const QString&)> handler);

    // The focusable editing widget inside the frame.
    QWidget* editor() const;
    code_panel::CodePanel* codePanel() const;
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
