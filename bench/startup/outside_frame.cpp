#include "bench/startup/outside_frame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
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
    xcb_window_t id = 0;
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
        found = {geometry->x, geometry->y, geometry->width, geometry->height, w};
        return true;
    }
    return false;
}

// The window's pixels on a coarse grid (every 12th row and column), enough to tell one frame from another. Only
// those rows are read, with all requests sent before the first answer is awaited: reading the whole window every
// half millisecond kept the X server so busy that the programs measured drew later than they otherwise would.
std::vector<std::uint32_t> grid(xcb_connection_t* c, xcb_window_t root, const Rect& r)
{
    std::vector<xcb_get_image_cookie_t> rows;
    for (int y = 4; y < r.height; y += 12)
        rows.push_back(xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, r.x, r.y + y, r.width, 1, ~0u));
    std::vector<std::uint32_t> points;
    bool complete = true;
    for (const xcb_get_image_cookie_t& cookie : rows) {
        auto image = own(xcb_get_image_reply(c, cookie, nullptr));
        // Only 24/32-bit screens; every reply is still collected so none is left waiting.
        if (!image || xcb_get_image_data_length(image.get()) < r.width * 4) {
            complete = false;
            continue;
        }
        const auto* row = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        for (int x = 4; x < r.width; x += 12) points.push_back(row[x] & 0xffffff);
    }
    if (!complete) points.clear();
    return points;
}

// Share of points two grids have in common.
double likeness(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.empty() || a.size() != b.size()) return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i];
    return double(same) / double(a.size());
}

long statusField(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks the window to close as a window manager's close button does, so the program ends as it does for a user (a
// program that is killed leaves its one-window lock behind, and the next start would find it).
void askToClose(xcb_connection_t* c, xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

}  // namespace

OutsideFrame measureFromOutside(const QString& program, const QProcessEnvironment& environment)
{
    OutsideFrame result;
    // One connection for the whole run: connecting anew right after a measured program ended fails at times.
    static xcb_connection_t* const c = xcb_connect(nullptr, nullptr);
    if (const int error = xcb_connection_has_error(c)) {
        qWarning("no X display to read the screen from (xcb error %d)", error);
        return result;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const std::set<xcb_window_t> existing = children(c, root);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted()) qWarning("could not start %s", qPrintable(program));
    Rect window;
    while (timer.elapsed() < 20000 && process.state() == QProcess::Running) {
        if (findShown(c, root, existing, window)) {
            result.mappedMs = timer.nsecsElapsed() / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    // The server fills a newly shown window with its background colour before the program draws anything, so a
    // change on screen is not yet a frame. The frame is the first moment the window shows what it settles on: its
    // content 0.8 s after it was shown (the probes end themselves a second after their frame).
    std::vector<std::pair<double, std::vector<std::uint32_t>>> seen;
    if (result.mappedMs >= 0) {
        const qint64 until = timer.elapsed() + 800;
        while (timer.elapsed() < until && process.state() == QProcess::Running) {
            const double at = timer.nsecsElapsed() / 1e6;
            seen.emplace_back(at, grid(c, root, window));
            QThread::usleep(500);
        }
        const std::vector<std::uint32_t> settled = seen.empty() ? std::vector<std::uint32_t>() : seen.back().second;
        for (const auto& [at, points] : seen) {
            if (likeness(points, settled) >= 0.98) {
                result.paintedMs = at;
                break;
            }
        }
        QFile file(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray status = file.readAll();
            result.rssKb = statusField(status, "VmRSS:");
            result.peakKb = statusField(status, "VmHWM:");
        }
    } else {
        qWarning("%s showed no window (exit code %d)", qPrintable(program), process.exitCode());
    }
    if (window.id) askToClose(c, window.id);
    if (!process.waitForFinished(3000)) process.kill();
    process.waitForFinished(5000);
    return result;
}
