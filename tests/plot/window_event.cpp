// Does to the X window of a given name what a user does, for the runs under Xvfb (which has
// no window manager):
//   window_event close NAME    asks it to close, as a window manager's close button does
//                              (a WM_DELETE_WINDOW message)
//   window_event return NAME   presses and releases Return in it, then waits until its
//                              title changes (the program has taken the key)
// Exit status 1 when no such window exists, 3 when the title did not change in time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// How long the program may take to answer the key.
constexpr std::chrono::seconds TITLE_CHANGE_TIMEOUT{30};

Window find_window(Display* display, Window window, const char* name) {
    char* window_name = nullptr;
    if (XFetchName(display, window, &window_name) && window_name) {
        const bool same = std::strcmp(window_name, name) == 0;
        XFree(window_name);
        if (same) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(display, children[i], name);
    if (children) XFree(children);
    return found;
}

void ask_to_close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void send_key(Display* display, Window window, int type, KeyCode code) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.x = event.xkey.y = event.xkey.x_root = event.xkey.y_root = 1;
    event.xkey.state = 0;
    event.xkey.keycode = code;
    event.xkey.same_screen = True;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

// Presses Return in the window; true once its title has changed afterwards.
bool press_return(Display* display, Window window) {
    const Atom wm_name = XInternAtom(display, "WM_NAME", False);
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    XSelectInput(display, window, PropertyChangeMask);
    const KeyCode code = XKeysymToKeycode(display, XK_Return);
    send_key(display, window, KeyPress, code);
    send_key(display, window, KeyRelease, code);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + TITLE_CHANGE_TIMEOUT;
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type == PropertyNotify &&
                (event.xproperty.atom == wm_name || event.xproperty.atom == net_wm_name)) {
                return true;
            }
        }
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        poll(&ready, 1, 50);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "return") != 0)) {
        std::fputs("usage: window_event close|return NAME\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Window window = find_window(display, DefaultRootWindow(display), argv[2]);
    int status = 0;
    if (!window) {
        status = 1;
    } else if (std::strcmp(argv[1], "close") == 0) {
        ask_to_close(display, window);
    } else if (!press_return(display, window)) {
        status = 3;
    }
    XCloseDisplay(display);
    return status;
}
