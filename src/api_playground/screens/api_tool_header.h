#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QToolButton;

// One tab of the strip: the method ("GET", "POST", "PATCH", "DEL"), the title and a close icon. A tap
// anywhere but on the close icon, or Enter/Space while it has the focus, selects the tab.
class ApiToolHeader final : public QWidget {
public:
    ApiToolHeader(std::int64_t id, std::function<void(std::int64_t)> onTap, std::function<void(std::int64_t)> onClose,
                  QWidget* parent = nullptr);

    // methodLabel is the record's method label ("GET", "POST", "PATCH", "DELETE").
    void showRecord(const QString& methodLabel, const QString& title, bool dark, bool selected);

    std::int64_t id() const { return id_; }
    bool isSelected() const { return selected_; }
    QString methodText() const;
    QToolButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::int64_t id_;
    std::function<void(std::int64_t)> onTap_;
    std::function<void(std::int64_t)> onClose_;
    QLabel* method_;
    QLabel* title_;
    QToolButton* close_;
    bool dark_ = true;
    bool selected_ = false;
    int iconMode_ = -1;
};
