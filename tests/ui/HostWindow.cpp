// tinrack5-host-window: the smallest host that shows the plug-in's face in a
// real window, for the tests that drive it with X input. It loads a built
// VST3, opens its editor in a resizable window and reports on standard
// output what a host sees:
//   editor X Y W H          the editor's place on the screen, whenever it moves or resizes
//   param NAME NORMALISED TEXT every change of a parameter, as the host reads it
//                           (the name as the host lists it, spaces as underscores)
// With --play it also runs audio through the plug-in in real time, as a
// playing host would. It quits when its window is closed or on SIGTERM.

#include <juce_audio_processors/juce_audio_processors.h>

#include <csignal>
#include <iostream>
#include <mutex>

namespace
{
std::mutex outputLock;

void report (const juce::String& line)
{
    const std::lock_guard<std::mutex> lock (outputLock);
    std::cout << line << std::endl;
}

volatile std::sig_atomic_t quitRequested = 0;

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
    explicit HostWindow (juce::AudioProcessorEditor& editorToShow)
        : juce::DocumentWindow ("Tinrack 5 host window", juce::Colours::black, juce::DocumentWindow::closeButton)
        , editor (editorToShow)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setResizable (editor.isResizable(), false);
        editor.addComponentListener (this);
        setTopLeftPosition (40, 40);
        setVisible (true);
        startTimer (50);
    }

    ~HostWindow() override { editor.removeComponentListener (this); }

    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override { reportPlace(); }

    void timerCallback() override
    {
        if (quitRequested != 0)
            juce::MessageManager::getInstance()->stopDispatchLoop();

        // A move of the whole window does not move the editor within it.
        if (editor.isShowing() && editor.getScreenBounds() != lastPlace)
            reportPlace();
    }

    void reportPlace()
    {
        if (! editor.isShowing())
            return;

        lastPlace = editor.getScreenBounds();
        report ("editor " + juce::String (lastPlace.getX()) + " " + juce::String (lastPlace.getY()) + " "
                + juce::String (lastPlace.getWidth()) + " " + juce::String (lastPlace.getHeight()));
    }

    juce::AudioProcessorEditor& editor;
    juce::Rectangle<int> lastPlace;
};
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::StringArray arguments (argv + 1, argc - 1);
    const auto play = arguments.contains ("--play");
    const auto path = arguments[arguments.size() - 1];

    std::signal (SIGTERM, [] (int) { quitRequested = 1; });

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
    std::unique_ptr<juce::AudioProcessorEditor> editor { instance->createEditorIfNeeded() };

    if (editor == nullptr)
    {
        std::cerr << "the plug-in has no editor" << std::endl;
        return 1;
    }

    {
        HostWindow window { *editor };
        PlayThread player { *instance };

        if (play)
            player.startThread();

        juce::MessageManager::getInstance()->runDispatchLoop();
        player.stopThread (2000);
    }

    editor = nullptr;
    instance->releaseResources();
    return 0;
}
