#pragma once

#include <QWidget>

class QLabel;
class LinkButton;
namespace cells {
class Watcher;
}

// The About screen: icon, name, tagline and description, each text selectable on its own; then the version
// and the licence, with links to the licence texts that open in the browser.
class AboutView final : public QWidget {
public:
    explicit AboutView(QWidget* parent = nullptr);

    QLabel* nameLabel() const { return name_; }
    QLabel* taglineLabel() const { return tagline_; }
    QLabel* descriptionLabel() const { return description_; }
    QLabel* iconLabel() const { return icon_; }
    QLabel* versionLabel() const { return version_; }
    LinkButton* licenceLink() const { return licenceLink_; }
    LinkButton* iconsLicenceLink() const { return iconsLink_; }

    // The name, tagline, description and version can be selected (by mouse and keyboard) and take the focus once
    // the screen has been drawn; makeTextsSelectable() makes them so at once.
    bool textsSelectable() const;
    void makeTextsSelectable();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    QWidget* content_;  // the column, at least as tall as its texts need
    QLabel* icon_;
    QLabel* name_;
    QLabel* tagline_;
    QLabel* description_;
    QLabel* version_;
    LinkButton* licenceLink_;
    LinkButton* iconsLink_;
    bool selectablePending_ = false;
};
