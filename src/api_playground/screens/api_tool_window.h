#pragma once

#include <QWidget>

class ApiPlaygroundTool;
class ApiToolInstaceManager;
class QLabel;
class QStackedLayout;
class CircularProgress;
namespace cells {
class Watcher;
}

// The API Playground screen: loads the stored tabs each time it is opened, then shows the tab strip and
// the editor of the selected tab; with no tab, a hint to press the navigator's plus icon.
class ApiToolWindow final : public QWidget {
public:
    explicit ApiToolWindow(QWidget* parent = nullptr);

    ApiToolInstaceManager* tabStrip() const { return strip_; }
    // Null until a tab is shown; made again after the screen has shown no tab.
    ApiPlaygroundTool* editor() const { return editor_; }
    bool isEmptyTextShown() const;
    bool isSpinnerShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    QStackedLayout* pages_;
    QLabel* emptyText_;
    QWidget* spinnerPage_;
    CircularProgress* spinner_;
    QWidget* content_;
    ApiToolInstaceManager* strip_;
    ApiPlaygroundTool* editor_ = nullptr;
    bool dark_ = true;
};
