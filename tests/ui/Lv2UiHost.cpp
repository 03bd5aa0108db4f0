// tinrack5-lv2-ui-host: the smallest LV2 host of the face, made of nothing but
// the LV2 C API, Xlib and dlopen, for the test that drives the embedded face
// with X input. It loads the bundle's binary, makes a plug-in instance and the
// X11 UI inside a window of its own, offering the UI instance-access, a parent
// window, resize and touch, and calls the UI's idle at 60 Hz. It reports on
// standard output what the UI tells the host:
//   editor X Y W H      the UI's place on the screen, once it has its size
//   write PORT VALUE    the UI writes a control port
//   touch PORT 1|0      the UI grabs or releases a control
// and takes commands on standard input:
//   port PORT VALUE     the host's value of a control port changes (a port event);
//                       the line is repeated on standard output once the UI has had it
// It quits at the end of its input or when its window is closed.
//   tinrack5-lv2-ui-host BUNDLE-DIRECTORY PLUGIN-URI

#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace
{
std::map<std::string, LV2_URID> urids;

LV2_URID mapUri (LV2_URID_Map_Handle, const char* uri)
{
    return urids.emplace (uri, (LV2_URID) urids.size() + 1).first->second;
}

struct Host
{
    Display* display = nullptr;
    Window window = 0;
    int width = 0, height = 0;
    bool sized = false;
    bool mapped = false; // by the window manager, which places the window first
};

void report (const std::string& line) { std::cout << line << std::endl; }

int fail (const std::string& why)
{
    std::cerr << "tinrack5-lv2-ui-host: " << why << "\n";
    return 1;
}

void reportPlace (Host& host)
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates (host.display, host.window, DefaultRootWindow (host.display), 0, 0, &x, &y, &child);
    std::ostringstream line;
    line << "editor " << x << " " << y << " " << host.width << " " << host.height;
    report (line.str());
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3)
        return fail ("usage: tinrack5-lv2-ui-host BUNDLE-DIRECTORY PLUGIN-URI");

    const std::string bundle = std::string (argv[1]) + "/";
    const std::string pluginUri = argv[2];
    auto* library = dlopen ((bundle + "tinrack5.so").c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return fail (dlerror());

    using PluginEntry = const LV2_Descriptor* (*) (uint32_t);
    using UiEntry = const LV2UI_Descriptor* (*) (uint32_t);
    const auto pluginEntry = reinterpret_cast<PluginEntry> (dlsym (library, "lv2_descriptor"));
    const auto uiEntry = reinterpret_cast<UiEntry> (dlsym (library, "lv2ui_descriptor"));

    if (pluginEntry == nullptr || uiEntry == nullptr || pluginEntry (0) == nullptr || uiEntry (0) == nullptr)
        return fail ("no LV2 plug-in and UI in " + bundle);

    const auto* plugin = pluginEntry (0);
    const auto* ui = uiEntry (0);

    if (pluginUri != plugin->URI)
        return fail ("the binary holds " + std::string (plugin->URI));

    Host host;
    host.display = XOpenDisplay (nullptr);

    if (host.display == nullptr)
        return fail ("no X display");

    host.window = XCreateSimpleWindow (host.display, DefaultRootWindow (host.display), 0, 0, 400, 400, 0, 0, 0);
    XStoreName (host.display, host.window, "Tinrack 5 LV2 UI host");
    auto deleteWindow = XInternAtom (host.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols (host.display, host.window, &deleteWindow, 1);
    XSelectInput (host.display, host.window, StructureNotifyMask);

    LV2_URID_Map map { nullptr, mapUri };
    const LV2_Feature mapFeature { LV2_URID__map, &map };
    const LV2_Feature* pluginFeatures[] = { &mapFeature, nullptr };
    auto* instance = plugin->instantiate (plugin, 48000.0, bundle.c_str(), pluginFeatures);

    if (instance == nullptr)
        return fail ("the plug-in did not instantiate");

    // Ports the host does not change stay at values a fresh session has.
    std::array<float, 64> controls {};
    controls.fill (0.0f);

    for (uint32_t port = 0; port < controls.size(); ++port)
        plugin->connect_port (instance, port, &controls[port]);

    LV2UI_Resize resize { &host, [] (LV2UI_Feature_Handle handle, int width, int height)
                          {
                              auto& owner = *static_cast<Host*> (handle);
                              owner.width = width;
                              owner.height = height;
                              owner.sized = true;
                              XResizeWindow (owner.display, owner.window, (unsigned) width, (unsigned) height);
                              return 0;
                          } };
    LV2UI_Touch touch { nullptr, [] (LV2UI_Feature_Handle, uint32_t port, bool grabbed)
                        { report ("touch " + std::to_string (port) + (grabbed ? " 1" : " 0")); } };
    const LV2_Feature parentFeature { LV2_UI__parent, (void*) host.window };
    const LV2_Feature instanceFeature { LV2_INSTANCE_ACCESS_URI, instance };
    const LV2_Feature resizeFeature { LV2_UI__resize, &resize };
    const LV2_Feature touchFeature { LV2_UI__touch, &touch };
    const LV2_Feature* uiFeatures[] = { &mapFeature,    &parentFeature, &instanceFeature,
                                        &resizeFeature, &touchFeature,  nullptr };

    LV2UI_Widget widget = nullptr;
    auto* uiHandle = ui->instantiate (
        ui, pluginUri.c_str(), bundle.c_str(),
        [] (LV2UI_Controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
        {
            if (protocol == 0 && size == sizeof (float))
            {
                char value[32];
                std::snprintf (value, sizeof (value), "%.6g", (double) *static_cast<const float*> (buffer));
                report ("write " + std::to_string (port) + " " + value);
            }
        },
        nullptr, &widget, uiFeatures);

    if (uiHandle == nullptr || widget == nullptr)
        return fail ("the UI did not instantiate");

    // Shown once the UI has asked for its size, as hosts do, so the window
    // manager places the window once and never moves it under the face.
    XMapWindow (host.display, host.window);
    XSync (host.display, False);

    const auto* idle = static_cast<const LV2UI_Idle_Interface*> (ui->extension_data (LV2_UI__idleInterface));

    if (idle == nullptr)
        return fail ("the UI offers no idle interface");

    bool reported = false;
    bool running = true;
    std::string pending;

    while (running)
    {
        pollfd input { STDIN_FILENO, POLLIN, 0 };

        if (poll (&input, 1, 16) > 0)
        {
            char buffer[256];
            const auto count = read (STDIN_FILENO, buffer, sizeof (buffer));

            if (count <= 0)
                running = false;
            else
                pending.append (buffer, (size_t) count);

            for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
            {
                std::istringstream command (pending.substr (0, end));
                pending.erase (0, end + 1);
                std::string word;
                uint32_t port = 0;
                float value = 0.0f;

                if (command >> word >> port >> value && word == "port")
                {
                    ui->port_event (uiHandle, port, sizeof (value), 0, &value);
                    std::ostringstream done;
                    done << "port " << port << " " << value;
                    report (done.str());
                }
            }
        }

        while (XPending (host.display) > 0)
        {
            XEvent event;
            XNextEvent (host.display, &event);

            if (event.type == ClientMessage && (Atom) event.xclient.data.l[0] == deleteWindow)
                running = false;

            if (event.type == MapNotify)
                host.mapped = true;

            if (event.type == ConfigureNotify)
                reported = false;
        }

        if (idle->idle (uiHandle) != 0)
            running = false;

        if (host.sized && host.mapped && ! reported)
        {
            reportPlace (host);
            reported = true;
        }
    }

    ui->cleanup (uiHandle);
    plugin->cleanup (instance);
    XDestroyWindow (host.display, host.window);
    XCloseDisplay (host.display);
    return 0;
}
