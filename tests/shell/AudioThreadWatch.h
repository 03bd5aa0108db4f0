#pragma once

namespace tinrack
{
// Counts what the audio thread must never do, on the calling thread only (so
// that other threads of the test cannot disturb it), while a watch is open:
// allocations through the global operator new, which AudioThreadWatch.cpp
// replaces, and mutex and read-write lock acquisitions, which it intercepts
// when the executable links the tinrack5_audio_thread_watch library
// (tests/CMakeLists.txt), which wraps the lock functions.
struct AudioThreadEvents
{
    long allocations = 0;
    long locks = 0;
};

class AudioThreadWatch
{
public:
    AudioThreadWatch() noexcept;
    ~AudioThreadWatch();

    // What happened on this thread since the watch opened.
    AudioThreadEvents events() const noexcept;

    AudioThreadWatch (const AudioThreadWatch&) = delete;
    AudioThreadWatch& operator= (const AudioThreadWatch&) = delete;
};
} // namespace tinrack
