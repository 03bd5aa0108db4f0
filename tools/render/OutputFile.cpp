/*
 * Lets a render replace its target in one step or leave it alone. open tests the target and
 * creates the temporary file, the caller writes and closes the stream, and commit renames the file
 * over the target. Separately, a signal handler raises a flag for the caller to poll.
 */
#include "OutputFile.h"

#include "FileNames.h"

#include <atomic>
#include <csignal>
#include <filesystem>

namespace tinrack
{
namespace
{
std::atomic<bool> interrupted { false };

// A lock taken inside a signal handler could wait on the very thread it interrupted.
static_assert (std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void noteInterruption (int) { interrupted.store (true); }
} // namespace

OutputFile::OutputFile (const juce::File& targetFile)
    : target (targetFile)
    , temporary (targetFile, juce::TemporaryFile::useHiddenFile)
{
}

juce::Result OutputFile::open (std::unique_ptr<juce::OutputStream>& stream)
{
    const auto folder = target.getParentDirectory();

    // Found out here rather than by the rename in commit, after the whole render.
    if (target.isDirectory())
        return juce::Result::fail ("cannot write " + quoted (target) + ": it is a folder");

    if (! folder.isDirectory())
        return juce::Result::fail ("cannot write " + quoted (target) + ": the folder " + quoted (folder)
                                   + " does not exist");

    auto file = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (file->failedToOpen())
        return juce::Result::fail ("cannot write " + quoted (target) + ": " + file->getStatus().getErrorMessage());

    stream = std::move (file);
    return juce::Result::ok();
}

// The stream from open must be closed first, or the renamed file could lack buffered data. After a
// failed rename the temporary file is still there for TemporaryFile's destructor to delete.
juce::Result OutputFile::commit()
{
    std::error_code error;
    std::filesystem::rename (temporary.getFile().getFullPathName().toStdString(),
                             target.getFullPathName().toStdString(), error);

    if (error)
        return juce::Result::fail ("cannot write " + quoted (target) + ": " + error.message());

    return juce::Result::ok();
}

void catchInterruptions()
{
    for (const auto signal : { SIGINT, SIGTERM, SIGHUP })
        std::signal (signal, noteInterruption);
}

bool wasInterrupted() noexcept { return interrupted.load(); }
} // namespace tinrack
