// Player.cpp: the board's cells are exact copies of the sprite sheet's, so a cell is known by a
// hash of its pixels. The damage reports say which part of the window the game drew; only the
// parts that were drawn are read back. Places are the main window's layout: the board at (2, 2)
// of the client area below the menu bar, the countdown and the score in the panel at its right.
#include "bench/Player.h"

#include "bench/Clock.h"

#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <poll.h>
#include <random>

namespace zubi::bench {

// Plays a game through the X server as a person would, by looking at the window's pixels and
// sending pointer and key events. The constructor hashes the sprite sheet's cells; Start then runs
// Watch on a thread of its own, which presses creatures it recognizes and logs what the window
// shows in answer, until Stop joins it and returns the log. The other methods act on the caller's
// thread through control_. The two threads share log_ under mutex_, and held_ keeps Watch from
// pressing while Keys types.
struct Player::Cell {
    uint64_t hash;
    bool rising; // frames 0..4; else a struck frame or the empty hole
    bool struck;
};

namespace {

constexpr int ClientHeight = 261; // below the menu bar
constexpr int CellPixels = 64;
struct Area {
    int x, y, w, h;
    // True when the two rectangles share at least one pixel. Right and bottom edges are exclusive:
    // the board covers x 2 to 257, so damage that begins at 258 does not touch it.
    bool Touches(const XRectangle& r) const
    {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

Display* Dpy(void* p) { return static_cast<Display*>(p); }

int IgnoreXError(Display*, XErrorEvent*) { return 0; } // a window may go at any request

// The stride counts pixels, not bytes, so a cell can be hashed in place within a wider picture.
uint64_t Hash(const uint32_t* pixels, int stride, int w, int h)
{
    uint64_t hash = 1469598103934665603ull; // FNV-1a over the colour of every pixel
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The top byte is masked off because it carries no colour and may differ between the
            // sprite image and what the X server returns.
            hash ^= pixels[y * stride + x] & 0xFFFFFFu;
            hash *= 1099511628211ull;
        }
    return hash;
}

// The pixels of an area of the window as 0xRRGGBB, row after row; empty when it cannot be read.
std::vector<uint32_t> Grab(Display* dpy, Window w, const Area& a)
{
    std::vector<uint32_t> out;
    XImage* image = XGetImage(dpy, w, a.x, a.y, static_cast<unsigned>(a.w), static_cast<unsigned>(a.h), AllPlanes, ZPixmap);
    if (!image)
        return out;
    out.resize(static_cast<size_t>(a.w) * a.h);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            out[static_cast<size_t>(y) * a.w + x] = static_cast<uint32_t>(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

// Returns the property's raw bytes, at most 4096 on the wire, or an empty string when it is absent
// or has another type. Callers must read 32-bit items in steps of sizeof(long): two window ids
// take 16 bytes where a long has 8.
std::string Property(Display* dpy, Window w, const char* name, Atom type)
{
    Atom got = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    std::string text;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, type, &got, &format, &items, &after,
                           &value) == Success &&
        value) {
        // Xlib hands 32-bit items over as longs.
        text.assign(reinterpret_cast<char*>(value), items * (format == 32 ? sizeof(long) : format / 8));
        XFree(value);
    }
    return text;
}

} // namespace

Player::Player(const std::string& display, const std::string& sprites) : display_(display)
{
    // The handler holds for every Xlib connection of the process. Xlib's default one would exit
    // the process on the first request to a window that has just closed.
    XSetErrorHandler(IgnoreXError);
    control_ = XOpenDisplay(display.c_str());
    const QImage sheet = QImage(QString::fromStdString(sprites)).convertToFormat(QImage::Format_RGB32);
    // An image that failed to load has size 0 and ends here too, leaving cells_ empty.
    if (sheet.width() < 4 * CellPixels || sheet.height() < 2 * CellPixels)
        return;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            const auto* pixels = reinterpret_cast<const uint32_t*>(sheet.constScanLine(row * CellPixels)) + column * CellPixels;
            // Columns 0 to 2 are creatures, rising in the upper row and struck in the lower;
            // column 3 counts as neither.
            const bool hole = column == 3;
            cells_.push_back({Hash(pixels, static_cast<int>(sheet.bytesPerLine() / 4), CellPixels, CellPixels),
                              row == 0 && !hole, row == 1 && !hole});
        }
}

Player::~Player()
{
    // The watcher uses this object's members, so it must have ended before they go.
    Stop();
    if (control_)
        XCloseDisplay(Dpy(control_));
}

// Looks through the window manager's client list every 10 ms for a viewable window with this
// title, at least once even when withinMs is 0. A pid of 0 or less accepts any process; the result
// is 0 when time runs out.
unsigned long Player::Find(const std::string& title, pid_t pid, int withinMs)
{
    Display* dpy = Dpy(control_);
    const int64_t deadline = NowNs() + int64_t{withinMs} * 1'000'000;
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    do {
        const std::string list = Property(dpy, DefaultRootWindow(dpy), "_NET_CLIENT_LIST", XA_WINDOW);
        for (size_t i = 0; i + sizeof(long) <= list.size(); i += sizeof(long)) {
            const Window w = *reinterpret_cast<const unsigned long*>(list.data() + i);
            const std::string ownerPid = Property(dpy, w, "_NET_WM_PID", XA_CARDINAL);
            XWindowAttributes a{};
            if (Property(dpy, w, "_NET_WM_NAME", utf8) == title && XGetWindowAttributes(dpy, w, &a) &&
                a.map_state == IsViewable &&
                (pid <= 0 || (ownerPid.size() >= sizeof(long) && *reinterpret_cast<const long*>(ownerPid.data()) == pid)))
                return w;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (NowNs() < deadline);
    return 0;
}

void Player::Focus(unsigned long window)
{
    XSetInputFocus(Dpy(control_), window, RevertToParent, CurrentTime);
    // Waits until the server has handled the request, so that keys sent next find the focus
    // already moved.
    XSync(Dpy(control_), False);
}

void Player::Click(unsigned long window, int x, int y)
{
    Display* dpy = Dpy(control_);
    int rx = 0, ry = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the point within the window is translated
    // first.
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

// Types the keys one by one and returns when the last was handed over, or 0 for an empty list.
// "alt+g" becomes Alt down, g down, g up, Alt up. While held_ is set, Watch starts no new press.
int64_t Player::Keys(const std::vector<std::string>& keys)
{
    Display* dpy = Dpy(control_);
    held_ = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a press under way lands first
    int64_t sent = 0;
    for (const std::string& key : keys) {
        const bool alt = key.rfind("alt+", 0) == 0;
        const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key.substr(alt ? 4 : 0).c_str()));
        const KeyCode altCode = XKeysymToKeycode(dpy, XK_Alt_L);
        if (alt)
            XTestFakeKeyEvent(dpy, altCode, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        if (alt)
            XTestFakeKeyEvent(dpy, altCode, False, CurrentTime);
        XSync(dpy, False);
        sent = NowNs();
        std::this_thread::sleep_for(std::chrono::milliseconds(120)); // a menu opens in between
    }
    held_ = false;
    return sent;
}

// Sends the close request a window manager would send, leaving the program to close its window
// itself. It does not wait for that to happen.
void Player::Close(unsigned long window)
{
    Display* dpy = Dpy(control_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, window, False, NoEventMask, &e);
    XFlush(dpy);
}

bool Player::Start(unsigned long window, const PressPace& pace, uint32_t seed)
{
    // A watcher still running must be joined first: assigning to a joinable std::thread terminates
    // the process. It would also write into the log that is reset below.
    Stop();
    if (!Ready())
        return false;
    {
        std::lock_guard lock(mutex_);
        log_ = PlayLog{};
        log_.startNs = NowNs();
    }
    stop_ = false;
    watcher_ = std::thread([this, window, pace, seed] { Watch(window, pace, seed); });
    return true;
}

PlayLog Player::Stop()
{
    stop_ = true;
    // Joined before the lock is taken, since the watcher needs mutex_ to finish its pass and would
    // otherwise never end.
    if (watcher_.joinable())
        watcher_.join();
    std::lock_guard lock(mutex_);
    log_.endNs = NowNs();
    return log_;
}

PlayLog Player::Seen() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

void Player::Watch(unsigned long window, PressPace pace, uint32_t seed)
{
    pthread_setname_np(pthread_self(), "bench-player"); // told apart from the game's threads
    // A connection of its own keeps this thread's requests and events apart from those the caller
    // makes through control_.
    Display* dpy = XOpenDisplay(display_.c_str());
    int damageEvents = 0, damageErrors = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvents, &damageErrors)) {
        if (dpy)
            XCloseDisplay(dpy);
        return;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy, window, &attributes);
    // Measured from the bottom, so the menu bar may have any height: a window 282 high gives 21,
    // and the board begins at y 23.
    const int top = attributes.height - ClientHeight;
    const Area board{2, top + 2, 4 * CellPixels, 4 * CellPixels};
    const Area countdown{274, top + 130, 137, 25};
    const Area score{274, top + 210, 137, 25};
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), 0, 0, &rootX, &rootY, &child);
    // Created before the first read-back, so that anything drawn after those reads is reported.
    // Raw rectangles arrive for every drawing without the damage having to be subtracted in
    // between.
    const Damage damage = XDamageCreate(dpy, window, XDamageReportRawRectangles);

    auto hashOf = [&](const Area& a) {
        const std::vector<uint32_t> px = Grab(dpy, window, a);
        return px.empty() ? 0 : Hash(px.data(), a.w, a.w, a.h);
    };
    const Cell unknown{0, false, false};
    const Cell* shown[16];
    auto readBoard = [&] {
        const std::vector<uint32_t> px = Grab(dpy, window, board);
        for (int c = 0; c < 16; ++c) {
            // A picture that matches no sprite, or could not be read, stays unknown: neither
            // rising nor struck, so it is not chosen for a press.
            shown[c] = &unknown;
            if (px.empty())
                continue;
            // Cells are numbered row by row: cell 6 is row 1, column 2, and begins at pixel 64 *
            // 256 + 128 = 16512 of the grabbed board.
            const uint64_t h = Hash(px.data() + (c / 4) * CellPixels * board.w + (c % 4) * CellPixels, board.w,
                                    CellPixels, CellPixels);
            for (const Cell& known : cells_)
                if (known.hash == h)
                    shown[c] = &known;
        }
    };
    readBoard();
    uint64_t countdownHash = hashOf(countdown);
    uint64_t scoreHash = hashOf(score);

    std::mt19937 engine(seed);
    int64_t pressedAt[16] = {};     // a press awaiting its cell's next picture
    int ticksSincePress[16] = {};
    int64_t labelWaitsFor = 0;      // the press whose score change is awaited
    int64_t due = NowNs() + int64_t{pace.minMs} * 1'000'000;
    int serial = 0;

    while (!stop_) {
        const int64_t now = NowNs();
        // hurried_ overrides the pace but not held_.
        if ((now >= due || hurried_) && !held_) {
            std::vector<int> rising;
            // A cell whose last press is still unanswered is left out, so one creature is not
            // pressed twice.
            for (int c = 0; c < 16; ++c)
                if (shown[c]->rising && pressedAt[c] == 0)
                    rising.push_back(c);
            // With this pace, presses with an odd serial go to a random point of the board, even
            // when nothing is rising.
            const bool anywhere = pace.everyOtherAnywhere && serial % 2 == 1;
            if (!rising.empty() || anywhere) {
                const int c = anywhere ? -1 : rising[engine() % rising.size()];
                // The offset of 16 to 47 keeps the press in the middle half of a cell: for cell 6,
                // x lies between 144 and 175.
                const int x = anywhere ? static_cast<int>(engine() % 256) : (c % 4) * CellPixels + 16 + static_cast<int>(engine() % 32);
                const int y = anywhere ? static_cast<int>(engine() % 256) : (c / 4) * CellPixels + 16 + static_cast<int>(engine() % 32);
                XTestFakeMotionEvent(dpy, -1, rootX + board.x + x, rootY + board.y + y, CurrentTime);
                XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
                XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
                // Taken before the flush, so the game's answer cannot appear earlier than its
                // press.
                const int64_t pressed = NowNs();
                XFlush(dpy);
                if (c >= 0) {
                    pressedAt[c] = pressed;
                    ticksSincePress[c] = 0;
                }
                // A newer press replaces one still waiting, so a score change is timed from the
                // latest press.
                labelWaitsFor = pressed;
                ++serial;
                std::lock_guard lock(mutex_);
                log_.presses.push_back(pressed);
                // Both ends are included: 200 and 500 give 301 values, 200 to 500 ms; equal ends
                // give a fixed pace.
                const int span = pace.maxMs - pace.minMs + 1;
                due = pressed + int64_t{pace.minMs + static_cast<int>(engine() % static_cast<unsigned>(span))} * 1'000'000;
            }
        }
        // Asleep until the next press falls due, or the game draws; a rising creature is
        // pressed as soon as it shows.
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        // Rounded up and kept within 1 to 20 ms: a press due in 7.4 ms waits 8, one due in 2 s
        // waits 20, so that stop_, held_ and hurried_ are looked at again soon.
        const int64_t wait = std::max<int64_t>(1, std::min<int64_t>((due - NowNs()) / 1'000'000 + 1, 20));
        // Events already in Xlib's queue no longer make the socket readable, so polling without
        // this check could sleep past them.
        if (!XPending(dpy))
            poll(&p, 1, static_cast<int>(wait));
        bool onBoard = false, onCountdown = false, onScore = false;
        int64_t drawn = 0;
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type != damageEvents + XDamageNotify)
                continue;
            // The whole batch is dated by its first damage event, before the slower read-backs.
            if (!drawn)
                drawn = NowNs();
            const XRectangle& r = reinterpret_cast<XDamageNotifyEvent&>(e).area;
            onBoard |= board.Touches(r);
            onCountdown |= countdown.Touches(r);
            onScore |= score.Touches(r);
        }
        std::lock_guard lock(mutex_);
        // Handled before the board, so a tick drawn in the same batch already counts towards the
        // presses given up below.
        if (onCountdown) {
            const uint64_t h = hashOf(countdown);
            // A redraw with the same pixels is no tick.
            if (h != countdownHash) {
                log_.ticks.push_back(drawn);
                for (int& t : ticksSincePress)
                    ++t;
            }
            countdownHash = h;
        }
        if (onScore) {
            const uint64_t h = hashOf(score);
            // With no press waiting, a changed score just becomes the new picture to compare with.
            if (h != scoreHash && labelWaitsFor != 0) {
                log_.labelMs.push_back(Ms(drawn - labelWaitsFor));
                labelWaitsFor = 0;
            }
            scoreHash = h;
        }
        if (onBoard) {
            readBoard();
            for (int c = 0; c < 16; ++c) {
                if (pressedAt[c] == 0)
                    continue;
                // Cells may answer out of order: if the press at 160 is seen to hit before the one
                // at 100, the latter is still inserted in front.
                if (shown[c]->struck) // in the order of the presses
                    log_.hits.insert(std::upper_bound(log_.hits.begin(), log_.hits.end(), pressedAt[c]), pressedAt[c]);
                // A cell still rising after two ticks is freed, so that it can be pressed again.
                if (!shown[c]->rising || ticksSincePress[c] >= 2) // struck, gone, or the press missed
                    pressedAt[c] = 0;
            }
        }
    }
    XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
}

} // namespace zubi::bench
