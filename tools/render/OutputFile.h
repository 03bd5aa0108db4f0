#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace tinrack
{
// Where a render writes: a hidden temporary file beside the target, renamed
// over it in one step only when the render has finished. A render that fails
// or is interrupted removes the temporary file, so it never leaves a half
// written output, and an earlier file at the target stays as it was.
class OutputFile
{
public:
    explicit OutputFile (const juce::File& target);

    // Checks the folder and creates the temporary file to write to; the
    // result says in one line why that is not possible.
    juce::Result open (std::unique_ptr<juce::OutputStream>& stream);

    // Puts the finished file in place of the target.
    juce::Result commit();

private:
    juce::File target;
    juce::TemporaryFile temporary;
};

// SIGINT, SIGTERM and SIGHUP no longer end the process at once: they raise a
// flag that the render loop reads between blocks, so that it can stop and
// clean up after itself.
void catchInterruptions();
bool wasInterrupted() noexcept;
} // namespace tinrack
