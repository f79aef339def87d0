// Times one slider movement of the Container Studio end to end: the mouse move, the write to the box's cell,
// the redraw of the three areas and the frame that paints what changed in them (with --forced-repaint: one whole
// paint of each area instead), with the preview one animation frame on so its shadow really changes.
// Usage: container_builder_bench [movements per drag] [part of a scenario name] [--forced-repaint] Prints median, 90th
// percentile and worst per scenario, and how often the shadow was blurred.
#include "platform/cells/container.h"
#include "src/container_studio/container_presets.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/container_builder.h"
#include "src/container_studio/screens/container_code_field.h"
#include "src/container_studio/screens/container_visualiser.h"
#include "src/container_studio/screens/continuous_slider.h"
#include "src/container_studio/screens/slider_tile.h"
#include "src/container_studio/screens/value_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QVariantAnimation>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

int movements = 1000;
bool forcedRepaint = false;  // paint all three areas whole at every movement, changed or not

struct Scenario {
    const char* name;
    int slider;
    ContainerStudioState start;
};

void sendMouse(QWidget* target, QEvent::Type type, double x, double y)
{
    const QPointF local(x, y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * (v.size() - 1) + 0.5))];
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One movement and the frame it causes; kept out of line so a profiler can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*moveOnce*').
Q_NEVER_INLINE void moveOnce(ContainerBuilder& screen, ContinuousSlider* slider, QVariantAnimation* animation, double x,
                             double y)
{
    sendMouse(slider, QEvent::MouseMove, x, y);
    QCoreApplication::sendPostedEvents();          // the coalesced redraws of the three areas
    if (animation) animation->setCurrentTime(16);  // one frame into the new animation: the drawn box changes
    if (forcedRepaint) {
        screen.visualiser()->repaint();
        screen.valueInput()->repaint();
        screen.codeField()->repaint();
    } else {
        // The frame the window paints: every region that changed, as the event loop paints it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void run(ContainerBuilder& screen, const Scenario& scenario)
{
    auto& cells = cells::Container::global();
    cells.update(containerStateProvider, [&](const ContainerStudioState&) { return scenario.start; });
    ContainerVisualiser* preview = screen.visualiser();
    // Let the change to the starting box finish animating, so the drag alone decides what changes.
    QCoreApplication::sendPostedEvents();
    QElapsedTimer settle;
    settle.start();
    while (preview->isAnimating() && settle.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    auto* animation = preview->findChild<QVariantAnimation*>();
    ContinuousSlider* slider = screen.valueInput()->tile(scenario.slider)->slider();
    screen.valueInput()->tile(scenario.slider)->show();
    const int blursBefore = preview->shadowCache().blurCount();

    const double y = slider->height() / 2.0;
    const double left = slider->trackLeft(), right = slider->trackRight();
    std::vector<double> wall, cpu;
    wall.reserve(movements);
    cpu.reserve(movements);
    sendMouse(slider, QEvent::MouseButtonPress, left, y);
    QApplication::processEvents();
    QElapsedTimer clock;
    for (int i = 1; i <= movements; ++i) {
        const double x = left + (right - left) * i / movements;
        clock.start();
        const double cpuStart = cpuMs();
        moveOnce(screen, slider, animation, x, y);
        wall.push_back(clock.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - cpuStart);
    }
    sendMouse(slider, QEvent::MouseButtonRelease, right, y);
    QApplication::processEvents();

    const auto worst = std::max_element(wall.begin(), wall.end()) - wall.begin();
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_OUTLIERS"))
        for (std::size_t i = 0; i < wall.size(); ++i)
            if (wall[i] > 16) std::printf("  movement %zu: %.3f ms (cpu %.3f ms)\n", i + 1, wall[i], cpu[i]);
    std::printf(
        "%-44s min %6.3f ms  median %6.3f ms  p90 %6.3f ms  max %7.3f ms (movement %d, cpu %.3f ms)  (cpu "
        "median %6.3f ms, max %.3f ms)  blurs %d  slider %g\n",
        scenario.name, percentile(wall, 0), percentile(wall, 0.5), percentile(wall, 0.9), percentile(wall, 1.0),
        int(worst) + 1, cpu[std::size_t(worst)], percentile(cpu, 0.5), percentile(cpu, 1.0),
        preview->shadowCache().blurCount() - blursBefore, slider->value());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Optional: the number of movements per drag and a part of the scenario names to run (for a profiler).
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1].toInt() > 0) movements = std::max(1, args[1].toInt());
    const QString only = args.value(2);
    forcedRepaint = args.contains(QStringLiteral("--forced-repaint"));

    ContainerBuilder screen;
    screen.resize(1100 - 215, 700 - 90);  // the tool view's share of the default window
    screen.show();
    QApplication::processEvents();

    const ContainerStudioState base{};
    // Four shadows (Material's elevation 12 and one more) under a three-stop gradient with a border.
    ContainerGradient gradient;
    gradient.enabled = true;
    gradient.stops = {{0xFF2196F3, 0}, {0xFFE91E63, 0.5}, {0xFFFF9800, 1}};
    std::vector<ContainerShadow> four = ContainerPresets::elevationShadows(12);
    four.push_back({20, 2, 6, 10, 0x40000000});
    const ContainerStudioState rich =
        base.copyWith({.border = ContainerBorder{true, 3, 0xFF000000}, .gradient = gradient}).withShadows(four);
    const Scenario scenarios[] = {
        {"Width, no shadow blur", 1, base},
        {"Height, blur 10 (shadow re-blurred each move)", 0, base.copyWith({.blurRadius = 10, .offsetY = 8})},
        {"Blur radius 0 -> 50 (re-blurred each move)", 3, base.copyWith({.spreadRadius = 5})},
        {"Spread, blur 50 (widest blur, re-blurred)", 4, base.copyWith({.blurRadius = 50})},
        {"X offset, blur 20 (shadow only moves)", 5, base.copyWith({.blurRadius = 20, .spreadRadius = 10})},
        {"4 shadows + gradient: Width (all re-blurred)", 1, rich},
        {"4 shadows + gradient: Border Radius (re-blurred)", 2, rich},
        {"4 shadows + gradient: X offset of the first", 5, rich},
    };
    std::printf("container_builder_bench: %d movements per drag, screen %dx%d, %s\n", movements, screen.width(),
                screen.height(), forcedRepaint ? "three areas repainted whole" : "frame of the changed regions");
    for (const Scenario& s : scenarios)
        if (only.isEmpty() || only.startsWith(QLatin1String("--")) || QString::fromUtf8(s.name).contains(only))
            run(screen, s);
    return 0;
}
