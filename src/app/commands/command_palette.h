#pragma once

#include <QFrame>
#include <QPointer>

class CommandItemDelegate;
class CommandListModel;
class QLabel;
class QLineEdit;
class QListView;
class ShellSettings;
namespace cells {
class Watcher;
}

// The command palette: a search field over the commands of CommandRegistry, laid over the top of the window.
// Typing filters and orders them (fuzzy, the recently used first), Up and Down choose, Enter runs the chosen
// one and Escape closes. It gives the focus back to where it was when it closes.
class CommandPalette final : public QFrame {
public:
    explicit CommandPalette(ShellSettings& settings, QWidget* parent);

    void open();
    void dismiss();
    bool isOpen() const { return isVisible(); }

    QLineEdit* searchField() const { return search_; }
    QListView* list() const { return list_; }
    // Shown in place of the list while nothing matches the query.
    QLabel* nothingFoundLabel() const { return nothingFound_; }
    CommandListModel* model() const { return model_; }

    // Runs the chosen row's command after closing; false when nothing is chosen.
    bool runCurrent();
    // Fits the palette to its window again (after the window was resized).
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void chooseRow(int row);
    void onFocusChanged(QWidget* now);

    ShellSettings& settings_;
    cells::Watcher* watcher_;
    QLineEdit* search_;
    QListView* list_;
    QLabel* nothingFound_;
    CommandListModel* model_;
    CommandItemDelegate* delegate_;
    QPointer<QWidget> returnFocusTo_;
};
