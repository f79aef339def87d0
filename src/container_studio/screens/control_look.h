#pragma once

#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

// The studio's own controls in the page's theme: outlined number and hex fields, buttons on a grey tint (as the
// other screens' controls), the shadow list, the alignment boxes, the Presets button with its menu, and check
// boxes, with the focus shown in blue. Each look is set on the control itself and never on a parent, so the
// labels around the controls keep the palettes their screens give them.
class ControlLook final {
public:
    // The sheet of fields, buttons, lists, combo boxes and the Presets button.
    static QString styleSheet(bool dark);

    // Gives each control the look of the mode; a control that has it already is left alone.
    static void apply(std::initializer_list<QWidget*> controls, bool dark);
    static void apply(QWidget* control, bool dark) { apply({control}, dark); }

    // Labels in the label colour of the mode, dimmed while they are disabled (the controls they name are off).
    static void applyLabels(std::initializer_list<QLabel*> labels, bool dark);
};
