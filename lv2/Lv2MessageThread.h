#pragma once

#include <juce_events/juce_events.h>

namespace tinrack::lv2
{
// JUCE's message thread for the plug-in while no UI drives the message loop.
// It sleeps until a message (a due timer's among them) wakes it, where JUCE's
// own plug-in message thread polls every millisecond, so an instance whose UI
// is closed costs nothing between messages.
class MessageThread : private juce::Thread
{
public:
    MessageThread();
    ~MessageThread() override;

    void start();
    void stop();

private:
    void run() override;

    juce::WaitableEvent started;
};

// The host's UI thread as JUCE's message thread while a UI is open, driven by
// the host's idle calls; the plug-in's message thread stops for that time.
class HostDrivenEventLoop
{
public:
    HostDrivenEventLoop();
    ~HostDrivenEventLoop();

    void processPendingEvents();

private:
    juce::SharedResourcePointer<MessageThread> messageThread;
};

} // namespace tinrack::lv2
