// Asks the X server, so it is compiled on its own with the X headers in view
// (see CMakeLists.txt).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowOnScreen.h"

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
// watch keeps a connection of its own, asks for the news on the window it
// watches and reads what has come, never waiting.
struct OnScreenWatch::CoverNews
{
    ~CoverNews()
    {
        if (display != nullptr)
            juce::X11Symbols::getInstance()->xCloseDisplay (display);
    }

    bool isCovered (juce::ComponentPeer& peer)
    {
        auto* x = juce::X11Symbols::getInstance();
        const auto peerWindow = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();

        if (peerWindow != window)
        {
            if (display == nullptr)
                display = x->xOpenDisplay (nullptr);

            if (display == nullptr)
                return false;

            window = peerWindow;
            covered = false;
            x->xSelectInput (display, window, VisibilityChangeMask);
            x->xFlush (display);
        }

        if (display == nullptr)
            return false;

        while (x->xPending (display) > 0)
        {
            XEvent event;
            x->xNextEvent (display, &event);

            if (event.type == VisibilityNotify && event.xvisibility.window == window)
                covered = event.xvisibility.state == VisibilityFullyObscured;
        }

        return covered;
    }

    ::Display* display = nullptr;
    ::Window window = 0;
    bool covered = false;
};
#else
struct OnScreenWatch::CoverNews
{
    bool isCovered (juce::ComponentPeer&) { return false; }
};
#endif

OnScreenWatch::OnScreenWatch()
    : coverNews (std::make_unique<CoverNews>())
{
}

OnScreenWatch::~OnScreenWatch() = default;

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

    return windowShown && ! coverNews->isCovered (*peer);
}

} // namespace tinrack
