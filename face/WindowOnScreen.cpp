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

    return windowShown;
}

} // namespace tinrack
