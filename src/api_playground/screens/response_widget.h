#pragma once

#include "platform/async/latest_task.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class JsonPanel;
class QLabel;
class QStackedLayout;
class CircularProgress;
namespace cells {
class Watcher;
}

// The response panel of a request tab: "Loading" with a spinner while a request runs, otherwise the last
// response re-indented in a read-only JSON panel. Big responses are re-indented off the user-interface
// thread; the loading look stays until their text is ready.
class ResponseWidget final : public QWidget {
public:
    explicit ResponseWidget(QWidget* parent = nullptr);

    // `response` is the stored compact JSON text, UTF-8.
    void showState(bool requestState, const QByteArray& response);

    bool isLoadingShown() const;
    JsonPanel* panel() const { return panel_; }
    QString shownText() const;

private:
    void redraw();
    void present(const QByteArray& text);
    void showLoading(bool loading);

    cells::Watcher* watcher_;
    QStackedLayout* pages_;
    QWidget* loadingPage_;
    QLabel* loadingLabel_;
    CircularProgress* spinner_;
    JsonPanel* panel_;
    QByteArray response_;
    bool responseKnown_ = false;
    bool requestState_ = false;
    bool formatting_ = false;
    quint64 generation_ = 0;
    async::LatestTask formatter_;
};
