// tinrack5-host-window: the smallest host that shows the plug-in's face in a
// real window, for the tests that drive it with X input. It loads a built
// VST3, opens its editor in a resizable window and reports on standard
// output what a host sees:
//   editor X Y W H          the editor's place on the screen, whenever it moves or resizes
//   param NAME NORMALISED TEXT every change of a parameter, as the host reads it
//                           (the name as the host lists it, spaces as underscores)
//   opened MS               the editor was created and placed in the window, in MS milliseconds
//   first paint MS          the window then painted the editor first, MS milliseconds after it was created
//   closed                  the editor was closed (see SIGUSR1)
// With --play it also runs audio through the plug-in in real time, as a
// playing host would. With --closed the window opens without the editor.
// SIGUSR1 closes an open editor and opens a closed one, as a user would with
// the host's editor button, in the same process (tools/measure-idle-face.sh
// compares the two). It quits when its window is closed or on SIGTERM.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <mutex>
#include <optional>

namespace
{
std::mutex outputLock;

void report (const juce::String& line)
{
    const std::lock_guard<std::mutex> lock (outputLock);
    std::cout << line << std::endl;
}

volatile std::sig_atomic_t quitRequested = 0;
std::atomic<int> editorToggles { 0 }; // lock-free, so a signal handler may count on it

class ParameterReporter : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterReporter (juce::AudioPluginInstance& instance)
    {
        for (auto* parameter : instance.getParameters())
        {
            parameter->addListener (this);
            watched.add (parameter);
        }
    }

    ~ParameterReporter() override
    {
        for (auto* parameter : watched)
            parameter->removeListener (this);
    }

private:
    void parameterValueChanged (int index, float value) override
    {
        auto* parameter = watched[index];
        report ("param " + parameter->getName (64).replaceCharacter (' ', '_') + " " + juce::String (value, 6) + " "
                + parameter->getText (value, 64));
    }

    void parameterGestureChanged (int, bool) override {}

    juce::Array<juce::AudioProcessorParameter*> watched;
};

// Audio at the host's pace: a block of a quiet sine every block's duration.
class PlayThread : public juce::Thread
{
public:
    explicit PlayThread (juce::AudioPluginInstance& instanceToPlay)
        : juce::Thread ("play")
        , instance (instanceToPlay)
    {
    }

    void run() override
    {
        juce::AudioBuffer<float> buffer { 2, blockSize };
        juce::MidiBuffer midi;
        double phase = 0.0;
        auto next = juce::Time::getMillisecondCounterHiRes();

        while (! threadShouldExit())
        {
            for (int i = 0; i < blockSize; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / sampleRate)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, (float) (0.3 * std::sin (phase)));

            instance.processBlock (buffer, midi);
            next += 1000.0 * blockSize / sampleRate;
            const auto remaining = next - juce::Time::getMillisecondCounterHiRes();

            if (remaining > 0.0)
                juce::Thread::wait ((int) remaining);
        }
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

private:
    juce::AudioPluginInstance& instance;
};

class HostWindow : public juce::DocumentWindow, private juce::ComponentListener, private juce::Timer
{
public:
    HostWindow (juce::AudioPluginInstance& instanceToShow, bool openEditor)
        : juce::DocumentWindow ("Tinrack 5 host window", juce::Colours::black, juce::DocumentWindow::closeButton)
        , instance (instanceToShow)
    {
        setUsingNativeTitleBar (true);
        setTopLeftPosition (40, 40);

        if (openEditor)
            open();
        else
            setSize (634, 840);

        setVisible (true);
        startTimer (50);
    }

    ~HostWindow() override { close(); }

    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }

private:
    void open()
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        editor.reset (instance.createEditorIfNeeded());

        if (editor == nullptr)
            return;

        setContentNonOwned (editor.get(), true);
        setResizable (editor->isResizable(), false);
        editor->addComponentListener (this);
        report ("opened " + juce::String (juce::Time::getMillisecondCounterHiRes() - start, 1));
        openedAtMs = start;
    }

    // Called once the window's children, the editor among them, have painted
    // into the picture the window is about to show.
    void paintOverChildren (juce::Graphics&) override
    {
        if (editor == nullptr || ! openedAtMs.has_value())
            return;

        report ("first paint " + juce::String (juce::Time::getMillisecondCounterHiRes() - *openedAtMs, 1));
        openedAtMs.reset();
    }

    void close()
    {
        if (editor == nullptr)
            return;

        editor->removeComponentListener (this);
        clearContentComponent();
        editor = nullptr;
        lastPlace = {};
        report ("closed");
    }

    void componentMovedOrResized (juce::Component&, bool, bool) override { reportPlace(); }

    void timerCallback() override
    {
        if (quitRequested != 0)
            juce::MessageManager::getInstance()->stopDispatchLoop();

        for (; editorToggles.load() > 0; editorToggles.fetch_sub (1))
            if (editor != nullptr)
                close();
            else
                open();

        // A move of the whole window does not move the editor within it.
        if (editor != nullptr && editor->getScreenBounds() != lastPlace)
            reportPlace();
    }

    // Not isShowing(): whether a window is minimised is a round trip to the X
    // server, which, asked every tick, would count as the face's cost.
    void reportPlace()
    {
        if (editor == nullptr || ! editor->isVisible() || ! isVisible() || ! isOnDesktop())
            return;

        lastPlace = editor->getScreenBounds();
        report ("editor " + juce::String (lastPlace.getX()) + " " + juce::String (lastPlace.getY()) + " "
                + juce::String (lastPlace.getWidth()) + " " + juce::String (lastPlace.getHeight()));
    }

    juce::AudioPluginInstance& instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Rectangle<int> lastPlace;
    std::optional<double> openedAtMs;
};
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::StringArray arguments (argv + 1, argc - 1);
    const auto play = arguments.contains ("--play");
    const auto path = arguments[arguments.size() - 1];

    std::signal (SIGTERM, [] (int) { quitRequested = 1; });
    std::signal (SIGUSR1, [] (int) { editorToggles.fetch_add (1); });

    juce::VST3PluginFormat vst3;
    juce::OwnedArray<juce::PluginDescription> found;
    vst3.findAllTypesForFile (found, path);

    if (found.isEmpty())
    {
        std::cerr << "no VST3 plug-in in " << path << std::endl;
        return 1;
    }

    juce::String error;
    auto instance =
        vst3.createInstanceFromDescription (*found[0], PlayThread::sampleRate, PlayThread::blockSize, error);

    if (instance == nullptr)
    {
        std::cerr << "cannot load " << path << ": " << error << std::endl;
        return 1;
    }

    instance->enableAllBuses();
    instance->prepareToPlay (PlayThread::sampleRate, PlayThread::blockSize);

    ParameterReporter reporter { *instance };

    if (! instance->hasEditor())
    {
        std::cerr << "the plug-in has no editor" << std::endl;
        return 1;
    }

    {
        HostWindow window { *instance, ! arguments.contains ("--closed") };
        PlayThread player { *instance };

        if (play)
            player.startThread();

        juce::MessageManager::getInstance()->runDispatchLoop();
        player.stopThread (2000);
    }

    instance->releaseResources();
    return 0;
}
