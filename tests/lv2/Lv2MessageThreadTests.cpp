// The LV2 plug-in's own message thread: while no UI is open it dispatches
// what is posted to JUCE's message loop, timers included, though it sleeps
// between messages; an open UI's host-driven loop takes the loop over, and
// the thread carries on once the UI is gone.

#include "lv2/Lv2MessageThread.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tinrack
{
namespace
{
// Posts to the message loop and waits, five seconds at most, for it to run.
bool runsOnTheMessageThread()
{
    juce::WaitableEvent ran;
    auto onMessageThread = false;
    juce::MessageManager::callAsync (
        [&]
        {
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            ran.signal();
        });
    return ran.wait (5000) && onMessageThread;
}

struct OneShot : juce::Timer
{
    void timerCallback() override
    {
        stopTimer();
        fired.signal();
    }

    juce::WaitableEvent fired;
};

TEST (Lv2MessageThread, DispatchesMessagesAndTimersUntilAHostDrivenLoopTakesOverAndAfter)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::SharedResourcePointer<lv2::MessageThread> messageThread;

    EXPECT_TRUE (runsOnTheMessageThread());
    EXPECT_FALSE (juce::MessageManager::getInstance()->isThisTheMessageThread());

    OneShot timer;
    juce::MessageManager::callAsync ([&] { timer.startTimer (20); });
    EXPECT_TRUE (timer.fired.wait (5000)) << "a timer wakes the sleeping thread";

    {
        lv2::HostDrivenEventLoop hostLoop;
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread()) << "the host's thread";

        auto ran = false;
        juce::MessageManager::callAsync ([&] { ran = true; });
        hostLoop.processPendingEvents();
        EXPECT_TRUE (ran);
    }

    EXPECT_TRUE (runsOnTheMessageThread()) << "the plug-in's thread again, once the UI is gone";
}
} // namespace
} // namespace tinrack
