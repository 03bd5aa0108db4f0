/*
 * Counts the heap allocations and lock acquisitions that one thread makes between the construction
 * and the destruction of an AudioThreadWatch. The replaced operator new forms and the wrapped
 * pthread functions add to a thread-local tally, then pass the call on to the C allocator or the
 * real lock function. The watch object holds no data of its own: it resets and switches that
 * shared tally, so open, read and close a watch on the same thread, one at a time.
 */
#include "AudioThreadWatch.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool watching = false;
thread_local tinrack::AudioThreadEvents seen;

void* allocate (std::size_t size)
{
    if (watching)
        ++seen.allocations;

    // operator new must return a usable pointer even for a size of zero, while malloc (0) may
    // return null, which would be taken for a failure here.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (watching)
        ++seen.allocations;

    const auto align = std::max ((std::size_t) alignment, sizeof (void*));

    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    if (auto* memory = std::aligned_alloc (align, (size + align - 1) / align * align))
        return memory;

    throw std::bad_alloc();
}

void noteLock() noexcept
{
    if (watching)
        ++seen.locks;
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }

// The linker's --wrap sends every call of these (from our code, JUCE's and the
// standard library's inline mutexes) here first.
extern "C"
{
    int __real_pthread_mutex_lock (pthread_mutex_t*);
    int __real_pthread_mutex_trylock (pthread_mutex_t*);
    int __real_pthread_rwlock_rdlock (pthread_rwlock_t*);
    int __real_pthread_rwlock_wrlock (pthread_rwlock_t*);

    int __wrap_pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        noteLock();
        return __real_pthread_mutex_lock (mutex);
    }

    int __wrap_pthread_mutex_trylock (pthread_mutex_t* mutex)
    {
        // Counted before the attempt, so a try that fails to get the mutex counts too.
        noteLock();
        return __real_pthread_mutex_trylock (mutex);
    }

    int __wrap_pthread_rwlock_rdlock (pthread_rwlock_t* lock)
    {
        noteLock();
        return __real_pthread_rwlock_rdlock (lock);
    }

    int __wrap_pthread_rwlock_wrlock (pthread_rwlock_t* lock)
    {
        noteLock();
        return __real_pthread_rwlock_wrlock (lock);
    }
}

namespace tinrack
{
AudioThreadWatch::AudioThreadWatch() noexcept
{
    seen = {};
    watching = true;
}

AudioThreadWatch::~AudioThreadWatch() { watching = false; }

AudioThreadEvents AudioThreadWatch::events() const noexcept { return seen; }
} // namespace tinrack
