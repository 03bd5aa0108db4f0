/*
 * Drives the editor in a desktop window from test code, with a clock moved by hand, input events
 * passed to the window's peer, and pictures to compare. The editor reads its time from nowMs,
 * which frame() moves on before it runs the animation. Mouse events share one eventTime that only
 * grows, and its steps decide what counts as a double click. shownPicture() joins fresh snapshots
 * with the areas a RepaintedAreas recorder has heard since the last look. faceArtWithout() makes
 * art tables lacking chosen resources, for the harness to open the editor with.
 */
#include "FaceFixtures.h"

#include <list>

using namespace tinrack;

FaceHarness::FaceHarness (const dk::ArtSource& art)
{
    editor = std::make_unique<Tinrack5Editor> (processor, art);
    editor->clockMs = [this] { return nowMs; };
    editor->setSize (634, 840);
    editor->setVisible (true);
    editor->addToDesktop (0);

    // The window manager hands the new window the keyboard focus in its own time.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;

    // Asks again every 10 ms, since a single request may come before the window can take the
    // focus. After five seconds the constructor goes on without it and reports nothing.
    while (! peer().isFocused() && juce::Time::getMillisecondCounter() < deadline)
    {
        peer().grabFocus();
        juce::Thread::sleep (10);
    }
}

// Ends the editor while the other members still live. nowMs is declared after editor, so by the
// default order it would go first, though the editor's clock lambda refers to it.
FaceHarness::~FaceHarness() { editor = nullptr; }

void FaceHarness::frame (double stepMs)
{
    nowMs += stepMs;
    // The frames of a test are driven by hand: no message loop runs the timer.
    editor->animationFrame();
}

void FaceHarness::frames (int count, double stepMs)
{
    for (int i = 0; i < count; ++i)
        frame (stepMs);
}

juce::ComponentPeer& FaceHarness::peer()
{
    auto* windowPeer = editor->getPeer();
    jassert (windowPeer != nullptr);
    return *windowPeer;
}

void FaceHarness::sendMouse (juce::Point<float> at, juce::ModifierKeys modifiers)
{
    // Events a little apart in time, so that two presses count as a double
    // click only when a test asks for one.
    eventTime += 1000;
    juce::ModifierKeys::currentModifiers = modifiers; // as the windowing layer keeps it
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             eventTime);
}

void FaceHarness::press (juce::Point<float> at, juce::ModifierKeys modifiers)
{
    // The pointer arrives with no button held first, so the press lands on a component that has
    // already seen the mouse over it.
    sendMouse (at, modifiers.withoutMouseButtons());
    sendMouse (at, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier));
}

void FaceHarness::move (juce::Point<float> to, juce::ModifierKeys modifiers)
{
    // The left button stays down, so this is a drag and belongs between press() and release().
    sendMouse (to, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier));
}

void FaceHarness::release (juce::Point<float> at, juce::ModifierKeys modifiers)
{
    sendMouse (at, modifiers.withoutMouseButtons());
}

void FaceHarness::click (juce::Point<float> at, juce::ModifierKeys modifiers)
{
    press (at, modifiers);
    release (at, modifiers);
}

void FaceHarness::doubleClick (juce::Point<float> at)
{
    const juce::ModifierKeys down { juce::ModifierKeys::leftButtonModifier };

    for (int i = 0; i < 2; ++i)
    {
        for (const auto& modifiers : { down, juce::ModifierKeys() })
        {
            // Down, up, down, up at 20 ms steps puts the second press 40 ms after the first.
            // sendMouse() would put 2000 ms between them, too far apart for a double click.
            eventTime += 20;
            juce::ModifierKeys::currentModifiers = modifiers;
            peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                                     juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation, eventTime);
        }
    }
}

bool FaceHarness::key (const juce::KeyPress& keyPress) { return peer().handleKeyPress (keyPress); }

namespace juce
{
// JUCE's own step of its message loop on Linux.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void FaceHarness::deliverMessages()
{
    auto& animator = editor->getAnimator();
    // Read before stopTimer(), which sets the interval to 0. A clock that was already stopped
    // gives 0 here and is not restarted below.
    const auto period = animator.getTimerInterval();
    animator.stopTimer();
    deliverMessagesAndTimers();

    if (period > 0)
        animator.startTimer (period);
}

void FaceHarness::deliverMessagesAndTimers()
{
    // Passing true makes the call return false on an empty queue instead of waiting, which ends
    // the loop.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

juce::Point<float> FaceHarness::designPoint (float x, float y) const
{
    return editor->designToEditor ({ x, y, 0.0f, 0.0f }).getPosition();
}

juce::Point<float> FaceHarness::centreOf (const juce::String& layoutName) const
{
    return editor->designToEditor (editor->faceRect (layoutName)).getCentre();
}

juce::RangedAudioParameter& FaceHarness::parameter (Param p)
{
    auto* found = processor.parameters.getParameter (idOf (p));
    jassert (found != nullptr);
    return *found;
}

float FaceHarness::value (Param p) { return processor.parameters.getRawParameterValue (idOf (p))->load(); }

void FaceHarness::setValue (Param p, float v)
{
    auto& found = parameter (p);
    // The host-side call takes a value from 0 to 1, so v is converted from the parameter's own
    // units first.
    found.setValueNotifyingHost (found.convertTo0to1 (v));
}

juce::Image FaceHarness::snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

bool RepaintedAreas::invalidateAll()
{
    everything = true;
    // A square of 65536 pixels stands for the whole editor, whatever its size; shownPicture() cuts
    // it down to the picture.
    areas.add (juce::Rectangle<int>::leftTopRightBottom (0, 0, 1 << 16, 1 << 16));
    // True lets JUCE carry the repaint on to the window; false would end it here.
    return true;
}

bool RepaintedAreas::invalidate (const juce::Rectangle<int>& area)
{
    areas.add (area);
    return true;
}

juce::Image FaceHarness::shownPicture()
{
    auto* repainted = dynamic_cast<RepaintedAreas*> (editor->getCachedComponentImage());

    if (repainted == nullptr)
    {
        // The editor takes ownership of the recorder, so it is not deleted here.
        editor->setCachedComponentImage (repainted = new RepaintedAreas());
        repainted->areas.clear(); // the repaint that installing it asks for
        shown = snapshot();
        return shown.createCopy();
    }

    const auto fresh = snapshot();
    const juce::Image::BitmapData from { fresh, juce::Image::BitmapData::readOnly };
    const juce::Image::BitmapData to { shown, juce::Image::BitmapData::writeOnly };
    // Keeps the row copies below inside the picture: at 634 by 840, the square from
    // invalidateAll() becomes exactly 634 by 840.
    repainted->areas.clipTo (shown.getBounds());

    for (const auto& area : repainted->areas)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (area.getX(), y), from.getPixelPointer (area.getX(), y),
                         (size_t) (area.getWidth() * from.pixelStride));

    repainted->areas.clear();
    // A copy, because the next look writes into shown and would otherwise change pictures a test
    // already holds.
    return shown.createCopy();
}

juce::RectangleList<int> differingPixelsIn (const juce::Image& before, const juce::Image& after,
                                            juce::Rectangle<int> area)
{
    const juce::Image::BitmapData a { before, juce::Image::BitmapData::readOnly };
    const juce::Image::BitmapData b { after, juce::Image::BitmapData::readOnly };
    // Clipped to both pictures, so an area reaching outside them is never read there. Both must
    // share one pixel format, as rows are compared as raw bytes.
    const auto within = area.getIntersection (before.getBounds()).getIntersection (after.getBounds());
    juce::RectangleList<int> pixels;

    // Rows that are the same byte for byte are passed over whole.
    for (int y = within.getY(); y < within.getBottom(); ++y)
        if (std::memcmp (a.getPixelPointer (within.getX(), y), b.getPixelPointer (within.getX(), y),
                         (size_t) (within.getWidth() * a.pixelStride))
            != 0)
            for (int x = within.getX(); x < within.getRight(); ++x)
                if (a.getPixelColour (x, y) != b.getPixelColour (x, y))
                    pixels.addWithoutMerging ({ x, y, 1, 1 });

    return pixels;
}

juce::RectangleList<int> differingPixels (const juce::Image& before, const juce::Image& after)
{
    return differingPixelsIn (before, after, before.getBounds());
}

GestureCounter::GestureCounter (juce::AudioProcessorParameter& parameterToWatch)
    : parameter (parameterToWatch)
{
    // The destructor takes the listener off again, so the parameter must outlive the counter.
    parameter.addListener (this);
}

GestureCounter::~GestureCounter() { parameter.removeListener (this); }

namespace
{
// A table that answers for the face's resources except those left out. The
// lookup function has no context, so the table in use is a static one.
struct FilteredTable
{
    std::vector<std::string> names;
    std::vector<const char*> pointers;
};

std::list<FilteredTable>& filteredTables()
{
    // A list, because adding a table leaves the earlier ones where they are, and sources already
    // handed out point into them. Tables stay until the program ends.
    static std::list<FilteredTable> tables;
    return tables;
}

const char* lookupFiltered (const char* name, int& size)
{
    // Answers from the newest table, comparing names by their text. A name left out gets null and
    // size 0, even though the full art has it.
    for (const auto* candidate : filteredTables().back().pointers)
        if (std::strcmp (candidate, name) == 0)
            return faceArt().getNamedResource (name, size);

    size = 0;
    return nullptr;
}
} // namespace

dk::ArtSource faceArtWithout (const std::set<std::string>& leftOut)
{
    const auto& full = faceArt();
    auto& table = filteredTables().emplace_back();

    for (int i = 0; i < full.count; ++i)
        if (leftOut.count (full.names[i]) == 0)
            table.names.emplace_back (full.names[i]);

    // A second pass, once names has stopped growing: a vector that reallocates moves its strings,
    // and the c_str() of a short one would then dangle.
    for (const auto& name : table.names)
        table.pointers.push_back (name.c_str());

    return { table.pointers.data(), (int) table.pointers.size(), lookupFiltered };
}
