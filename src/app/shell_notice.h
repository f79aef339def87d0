#pragma once

#include <QLabel>

class QTimer;

// A short message laid over the bottom of the window for a few seconds ("Copied the output"), read out by
// screen readers when it appears.
class ShellNotice final : public QLabel {
public:
    explicit ShellNotice(QWidget* parent);

    void showMessage(const QString& message, bool dark);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();

    QTimer* hideTimer_;
};
