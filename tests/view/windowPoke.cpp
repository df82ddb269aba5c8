// windowPoke: what the debug-view test asks of a top-level window when no window manager runs.
//   windowPoke find PREFIX      id of the first window whose name starts with PREFIX (any case), or exit 1
//   windowPoke name ID          the window's name
//   windowPoke geometry ID      "X Y WIDTH HEIGHT"
//   windowPoke resize ID W H    asks the window to take that size
//   windowPoke close ID         asks it to close, as its close button does (WM_DELETE_WINDOW)
// Built with the tests (target windowPoke) and run by scripts/test-view.sh; not part of the unit tests.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Window parseId(const char* text) {
    return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

int find(Display* display, const char* prefix) {
    Window       root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return 1;
    int status = 1;
    for (unsigned int i = 0; i < count && status != 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (strncasecmp(name, prefix, std::strlen(prefix)) == 0) {
                std::printf("0x%lx\n", children[i]);
                status = 0;
            }
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return status;
}

int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type         = ClientMessage;
    event.xclient.window       = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format       = 32;
    event.xclient.data.l[0]    = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1]    = CurrentTime;
    return XSendEvent(display, window, False, NoEventMask, &event) != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: windowPoke find PREFIX | name ID | geometry ID | resize ID W H | close ID\n",
                   stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("windowPoke: no display\n", stderr);
        return 2;
    }
    const char* command = argv[1];
    int         status  = 2;
    if (std::strcmp(command, "find") == 0) {
        status = find(display, argv[2]);
    } else if (std::strcmp(command, "name") == 0) {
        char* name = nullptr;
        status     = XFetchName(display, parseId(argv[2]), &name) != 0 && name != nullptr ? 0 : 1;
        if (status == 0) {
            std::printf("%s\n", name);
            XFree(name);
        }
    } else if (std::strcmp(command, "geometry") == 0) {
        XWindowAttributes a;
        status = XGetWindowAttributes(display, parseId(argv[2]), &a) != 0 ? 0 : 1;
        if (status == 0) std::printf("%d %d %d %d\n", a.x, a.y, a.width, a.height);
    } else if (std::strcmp(command, "resize") == 0 && argc == 5) {
        XResizeWindow(display, parseId(argv[2]), static_cast<unsigned>(std::atoi(argv[3])),
                      static_cast<unsigned>(std::atoi(argv[4])));
        status = 0;
    } else if (std::strcmp(command, "close") == 0) {
        status = close(display, parseId(argv[2]));
    }
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
