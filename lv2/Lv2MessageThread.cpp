#include "Lv2MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// JUCE's message loop on Linux (juce_linux_Messaging.cpp): dispatches one
// message, or returns false at once when none is pending if asked to.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace tinrack::lv2
{
MessageThread::MessageThread()
    : juce::Thread ("Tinrack 5 message thread")
{
    start();
}

MessageThread::~MessageThread() { stop(); }

void MessageThread::start()
{
    startThread (juce::Thread::Priority::high);

    // The message manager belongs to the thread before anyone posts to it.
    started.wait (10000);
}

void MessageThread::stop()
{
    signalThreadShouldExit();

    // Any message wakes the thread from its sleep to see that it should exit.
    juce::MessageManager::callAsync ([] {});
    stopThread (-1);
}

void MessageThread::run()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    juce::XWindowSystem::getInstance();
    started.signal();

    while (! threadShouldExit())
        juce::dispatchNextMessageOnSystemQueue (false);
}

HostDrivenEventLoop::HostDrivenEventLoop()
{
    messageThread->stop();
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

HostDrivenEventLoop::~HostDrivenEventLoop() { messageThread->start(); }

void HostDrivenEventLoop::processPendingEvents()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

} // namespace tinrack::lv2
