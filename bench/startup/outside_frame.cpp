#include "bench/startup/outside_frame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

std::set<xcb_window_t> children(xcb_connection_t* c, xcb_window_t root)
{
    std::set<xcb_window_t> result;
    auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree) return result;
    const xcb_window_t* list = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) result.insert(list[i]);
    return result;
}

// A new top-level window that is shown and big enough to be the program's main window.
bool findShown(xcb_connection_t* c, xcb_window_t root, const std::set<xcb_window_t>& before, Rect& found)
{
    for (xcb_window_t w : children(c, root)) {
        if (before.count(w)) continue;
        auto attributes = own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        if (!geometry || geometry->width < 200 || geometry->height < 200) continue;
        found = {geometry->x, geometry->y, geometry->width, geometry->height};
        return true;
    }
    return false;
}

std::vector<std::uint32_t> grab(xcb_connection_t* c, xcb_window_t root, const Rect& r)
{
    auto image = own(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, r.x, r.y, r.width, r.height, ~0u), nullptr));
    std::vector<std::uint32_t> pixels;
    if (!image) return pixels;
    const int length = xcb_get_image_data_length(image.get());
    if (length < r.width * r.height * 4) return pixels;  // only 24/32-bit screens
    pixels.resize(std::size_t(r.width) * r.height);
    std::memcpy(pixels.data(), xcb_get_image_data(image.get()), pixels.size() * 4);
    return pixels;
}

// True once at least half of a grid of points over the window differs from the screen before the start.
bool painted(const std::vector<std::uint32_t>& before, int screenWidth, const std::vector<std::uint32_t>& now,
             const Rect& r)
{
    if (now.empty()) return false;
    int differ = 0, total = 0;
    for (int y = 4; y < r.height; y += 16) {
        for (int x = 4; x < r.width; x += 16) {
            const std::uint32_t old = before[std::size_t(r.y + y) * screenWidth + (r.x + x)] & 0xffffff;
            differ += (now[std::size_t(y) * r.width + x] & 0xffffff) != old;
            ++total;
        }
    }
    return total > 0 && differ * 2 >= total;
}

long statusField(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace

OutsideFrame measureFromOutside(const QString& program, const QProcessEnvironment& environment)
{
    OutsideFrame result;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return result;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const Rect whole{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    const std::vector<std::uint32_t> before = grab(c, root, whole);
    const std::set<xcb_window_t> existing = children(c, root);

    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    process.waitForStarted();
    Rect window;
    while (timer.elapsed() < 20000 && process.state() == QProcess::Running) {
        if (result.mappedMs < 0) {
            if (findShown(c, root, existing, window)) result.mappedMs = timer.nsecsElapsed() / 1e6;
        }
        if (result.mappedMs >= 0 && !before.empty() && painted(before, whole.width, grab(c, root, window), window)) {
            result.paintedMs = timer.nsecsElapsed() / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    if (result.paintedMs >= 0) {
        QThread::msleep(800);  // the probes end themselves a second after their frame
        QFile file(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray status = file.readAll();
            result.rssKb = statusField(status, "VmRSS:");
            result.peakKb = statusField(status, "VmHWM:");
        }
    }
    process.kill();
    process.waitForFinished(5000);
    xcb_disconnect(c);
    return result;
}
