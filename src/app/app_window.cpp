#include "src/app/app_window.h"

#include "src/app/app.h"

#include <QVBoxLayout>

AppWindow::AppWindow(QWidget* parent) : QWidget(parent), app_(new App(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(app_);
}
