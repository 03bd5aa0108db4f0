// Asks the X server, so it is compiled on its own with the X headers in view
// (see CMakeLists.txt).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowOnScreen.h"

#if JUCE_LINUX || JUCE_BSD
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include <vector>

namespace tinrack
{
namespace
{
constexpr juce::uint32 askEveryMs = 500;

// Mapped itself, but under a window that is not: the host hid or minimised
// its window. A window not mapped yet counts as shown, as isShowing() has it.
bool windowIsShown (juce::ComponentPeer& peer)
{
    if (peer.isMinimised())
        return false;

#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return true;

    XWindowAttributes attributes;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();

    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (windowSystem->getDisplay(), window, &attributes) == 0)
        return true;

    return attributes.map_state != IsUnviewable;
#else
    return true;
#endif
}
} // namespace

#if JUCE_LINUX || JUCE_BSD
// The X server tells whether a window is covered whole only to a client that
// asks for visibility news, and JUCE's own connection drops that news; so the
// watch keeps a connection of its own and asks for the news on the window it
// watches. The news also comes when the window turns viewable again (its
// host shows or restores it), so the message loop reads the connection as
// soon as something arrives; a look reads what has come too, never waiting.
struct OnScreenWatch::CoverNews
{
    explicit CoverNews (std::function<void()> newsCameFor)
        : newsCame (std::move (newsCameFor))
    {
    }

    ~CoverNews()
    {
        if (display != nullptr)
        {
            juce::LinuxEventLoop::unregisterFdCallback (juce::X11Symbols::getInstance()->xConnectionNumber (display));
            juce::X11Symbols::getInstance()->xCloseDisplay (display);
        }
    }

    bool isCovered (juce::ComponentPeer& peer)
    {
        auto* x = juce::X11Symbols::getInstance();
        const auto peerWindow = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();

        if (peerWindow != window)
        {
            if (display == nullptr && ! openConnection())
                return false;

            window = peerWindow;
            covered = false;
            x->xSelectInput (display, window, VisibilityChangeMask);
            x->xFlush (display);
        }

        readNews();
        return covered;
    }

    bool isOpen() const noexcept { return display != nullptr; }

private:
    bool openConnection()
    {
        auto* x = juce::X11Symbols::getInstance();
        display = x->xOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        juce::LinuxEventLoop::registerFdCallback (x->xConnectionNumber (display),
                                                  [this] (int)
                                                  {
                                                      if (readNews())
                                                          newsCame();
                                                  });
        return true;
    }

    // Whether any news of the window came.
    bool readNews()
    {
        auto* x = juce::X11Symbols::getInstance();
        auto came = false;

        while (x->xPending (display) > 0)
        {
            XEvent event;
            x->xNextEvent (display, &event);

            if (event.type == VisibilityNotify && event.xvisibility.window == window)
            {
                covered = event.xvisibility.state == VisibilityFullyObscured;
                came = true;
            }
        }

        return came;
    }

    std::function<void()> newsCame;
    ::Display* display = nullptr;
    ::Window window = 0;
    bool covered = false;
};
#else
struct OnScreenWatch::CoverNews
{
    explicit CoverNews (std::function<void()>) {}
    bool isCovered (juce::ComponentPeer&) { return false; }
    bool isOpen() const noexcept { return false; }
};
#endif

OnScreenWatch::OnScreenWatch()
    : coverNews (std::make_unique<CoverNews> (
        [this]
        {
            // Shown again, say: what the last look found no longer holds.
            askedAtMs.reset();

            if (onNews != nullptr)
                onNews();
        }))
{
}

OnScreenWatch::~OnScreenWatch() = default;

bool OnScreenWatch::bringsNews() const noexcept { return coverNews->isOpen(); }

void slowWindowRepaintTimers (double framesPerSecond)
{
    // The table is JUCE's own, handed out read-only; JUCE only reads the rate.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());

    for (auto& display : displays.displays)
    {
        // Xvfb's rate reads as not a number; JUCE takes that, like none, as 100 Hz.
        const auto known = display.verticalFrequencyHz.value_or (0.0);
        display.verticalFrequencyHz = known > 0.0 && known < framesPerSecond ? known : framesPerSecond;
    }
}

void retimeWindowRepaints (juce::ComponentPeer& peer, std::optional<double> framesPerSecond)
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    std::vector<std::optional<double>> tableRates;

    for (const auto& display : displays.displays)
        tableRates.push_back (display.verticalFrequencyHz);

    if (framesPerSecond.has_value())
        slowWindowRepaintTimers (*framesPerSecond);

    // JUCE takes the rate again whenever it reads where a window is, as on
    // news that the window moved with its parent. That news goes to JUCE's
    // connection (an event sent to no one in particular reaches the client
    // that made the window); once the server has answered, it waits in
    // JUCE's queue, and JUCE's own reader of that queue runs now, while the
    // table holds the rate, rather than at the next event that wakes it.
    auto* x = juce::X11Symbols::getInstance();
    auto* display = windowSystem->getDisplay();
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    XEvent moved {};
    moved.xgravity.type = GravityNotify;
    moved.xgravity.display = display;
    moved.xgravity.event = window;
    moved.xgravity.window = window;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        x->xSendEvent (display, window, False, NoEventMask, &moved);
        x->xSync (display, False);
    }

    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x->xConnectionNumber (display));

    // Unless the events just read brought JUCE a new table.
    if ((size_t) displays.displays.size() == tableRates.size())
        for (size_t n = 0; n < tableRates.size(); ++n)
            displays.displays.getReference ((int) n).verticalFrequencyHz = tableRates[n];
#else
    juce::ignoreUnused (peer, framesPerSecond);
#endif
}

bool OnScreenWatch::isOnScreen (const juce::Component& component)
{
    // What the component tree knows costs nothing to ask.
    const auto* top = &component;

    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;

        top = c;
    }

    auto* peer = top->getPeer();

    if (peer == nullptr)
        return false;

    const auto now = juce::Time::getMillisecondCounter();

    if (! askedAtMs.has_value() || now - *askedAtMs >= askEveryMs)
    {
        windowShown = windowIsShown (*peer);
        askedAtMs = now;
    }

    // Asked for the news even while the window is hidden, which is when the
    // news of its return matters.
    const auto covered = coverNews->isCovered (*peer);
    return windowShown && ! covered;
}

} // namespace tinrack
