#pragma once

#include "src/container_studio/container_shadow.h"

#include <QWidget>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;
namespace cells {
class Watcher;
}

// The box's shadows in painting order, one line each, with buttons to add, remove and reorder them. The line
// picked is the shadow that the shadow sliders and colour edit; it follows its shadow when that moves. There is
// always at least one shadow.
class ShadowList final : public QWidget {
public:
    explicit ShadowList(std::function<void(int)> onSelected, QWidget* parent = nullptr);

    int selected() const { return selected_; }
    void select(int index);

    // What each line says about its shadow.
    static QString describe(int index, const ContainerShadow& shadow);

    void addShadow();
    void removeShadow();
    void moveShadow(int by);

    QListWidget* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }

private:
    void redraw();
    void write(std::vector<ContainerShadow> shadows, int select);

    cells::Watcher* watcher_;
    std::function<void(int)> onSelected_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
    int selected_ = 0;
    int count_ = 1;
};
