#pragma once

#include "face/FaceArt.h"
#include "face/Tinrack5Editor.h"

#include <gtest/gtest.h>

#include <set>

// The face in a window of its own (the tests run under a virtual X display),
// its frame clock in the test's hand and the mouse and keys sent through the
// window as the system sends them.
class FaceHarness
{
public:
    explicit FaceHarness (const dk::ArtSource& art = tinrack::faceArt());
    ~FaceHarness();

    tinrack::Tinrack5Processor processor;
    std::unique_ptr<tinrack::Tinrack5Editor> editor;
    double nowMs = 10000.0;

    // Advances the clock and runs one frame.
    void frame (double stepMs = 1000.0 / 30.0);
    void frames (int count, double stepMs = 1000.0 / 30.0);

    // Mouse input at editor positions, with modifiers held.
    void press (juce::Point<float> at, juce::ModifierKeys modifiers = {});
    void move (juce::Point<float> to, juce::ModifierKeys modifiers = {});
    void release (juce::Point<float> at, juce::ModifierKeys modifiers = {});
    void click (juce::Point<float> at, juce::ModifierKeys modifiers = {});
    void doubleClick (juce::Point<float> at);

    // A key pressed with the keyboard focus where it is.
    bool key (const juce::KeyPress& keyPress);

    // Delivers the messages waiting on the message queue (a button's click
    // from the keyboard comes that way), without running the frame clock.
    void deliverMessages();

    // Delivers the messages waiting, the timers' (the frame clock's too)
    // and the window system's news among them.
    void deliverMessagesAndTimers();

    // A design point on the editor, and the centre of a layout rectangle.
    juce::Point<float> designPoint (float x, float y) const;
    juce::Point<float> centreOf (const juce::String& layoutName) const;

    // The parameter of an identifier, and its value in its own units.
    juce::RangedAudioParameter& parameter (tinrack::Param p);
    float value (tinrack::Param p);
    void setValue (tinrack::Param p, float v);

    // The whole face painted afresh.
    juce::Image snapshot();

    // The face as its window shows it: from the first look on, a new look
    // takes from the face painted afresh only the areas the editor and its
    // children asked to repaint since the last one, the rest from the last look.
    juce::Image shownPicture();

private:
    juce::ComponentPeer& peer();
    juce::Image shown;
    void sendMouse (juce::Point<float> at, juce::ModifierKeys modifiers);
    juce::int64 eventTime = 0;
};

// Stands in for a cache of the editor's picture, only to hear every area the
// editor (or a child) asks to repaint, in editor pixels; a repaint of
// everything also sets the flag.
class RepaintedAreas : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

    juce::RectangleList<int> areas;
    bool everything = false;
};

// The pixels in which two pictures of one size differ.
juce::RectangleList<int> differingPixels (const juce::Image& before, const juce::Image& after);

// Counts the gestures a host sees on one parameter.
class GestureCounter : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureCounter (juce::AudioProcessorParameter& parameterToWatch);
    ~GestureCounter() override;

    int begun = 0;
    int ended = 0;
    int changes = 0;

private:
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    juce::AudioProcessorParameter& parameter;
};

// The pixels, within the area, in which two pictures of one size differ.
juce::RectangleList<int> differingPixelsIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

// The face's own embedded table with some of its resources left out, as if
// the picture lacked them.
dk::ArtSource faceArtWithout (const std::set<std::string>& leftOut);
