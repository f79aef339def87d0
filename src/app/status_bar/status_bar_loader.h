#pragma once

#include "src/widgets/circular_progress.h"

// The status bar's spinner: white, stroke 2, drawn at 0.8 scale inside a 20 by 20 box.
class StatusBarLoader final : public CircularProgress {
public:
    explicit StatusBarLoader(QWidget* parent = nullptr);
};
