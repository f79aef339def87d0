/*
 * Passes one fixed look to CircularProgress and adds no behaviour of its own.
 */
#include "src/app/status_bar/status_bar_loader.h"

StatusBarLoader::StatusBarLoader(QWidget* parent)
    : CircularProgress(Look{.box = 20, .stroke = 2, .inset = 1, .scale = 0.8, .color = Qt::white}, parent)
{
}
