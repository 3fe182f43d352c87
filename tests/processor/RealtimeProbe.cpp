/*
 * Counts, per thread, the heap allocations and lock acquisitions made while a ScopedWatch is
 * alive, so tests can check that code meant for the audio thread does neither. It replaces the
 * global operator new and delete, and outside thread or address sanitizer builds the C malloc
 * family, with versions that note each allocation and then hand off to the C library. The pthread
 * lock entry points are wrapped the same way and forward to the next definition found by the
 * dynamic linker. Counts and the watching flag are thread-local, so work on other threads never
 * shows up in a watch.
 */
#include "RealtimeProbe.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#include <dlfcn.h>
#include <pthread.h>

namespace
{
    // Plain thread-locals with constant initialisers: reading them allocates nothing, so the
    // allocation functions themselves may use them.
    thread_local bool watching = false;
    thread_local long allocationCount = 0;
    thread_local long lockCount = 0;

    // Counts only while this thread has a watch open; allocations on other threads or outside a
    // watch leave the count untouched.
    void noteAllocation() noexcept
    {
        if (watching)
            ++allocationCount;
    }

    void noteLock() noexcept
    {
        if (watching)
            ++lockCount;
    }

    // RTLD_NEXT skips this program's own definition and finds the next one in link order, normally
    // the C library's; calling the name directly would recurse into the wrapper.
    template <typename Function>
    Function nextDefinition (const char* name) noexcept
    {
        return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
    }

    // posix_memalign needs an alignment of at least pointer size, so smaller ones are raised, e.g.
    // 4 becomes 8 with 8-byte pointers; a zero size becomes 1 so a distinct pointer comes back.
    // Failure yields nullptr, which the throwing callers turn into std::bad_alloc.
    void* allocateAligned (std::size_t size, std::size_t alignment) noexcept
    {
        void* pointer = nullptr;

        if (posix_memalign (&pointer, alignment < sizeof (void*) ? sizeof (void*) : alignment, size == 0 ? 1 : size) != 0)
            return nullptr;

        return pointer;
    }
}

// Resets before setting the flag so a watch starts from zero; opening another watch on the same
// thread restarts the counts.
RealtimeProbe::ScopedWatch::ScopedWatch() noexcept
{
    allocationCount = 0;
    lockCount = 0;
    watching = true;
}

// Stops counting; the totals stay until the next watch on this thread resets them.
RealtimeProbe::ScopedWatch::~ScopedWatch()
{
    watching = false;
}

// Reads this thread's totals so far, so calling it mid-watch gives a running count.
RealtimeProbe::Counts RealtimeProbe::ScopedWatch::counts() const noexcept
{
    return { allocationCount, lockCount };
}

//==============================================================================
void* operator new (std::size_t size)
{
    noteAllocation();

    // A zero-byte request is made one byte so each new returns a distinct non-null pointer.
    if (auto* pointer = std::malloc (size == 0 ? 1 : size))
        return pointer;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    // Array forms forward to the scalar ones, so each call is noted once at this level.
    return operator new (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();

    if (auto* pointer = allocateAligned (size, static_cast<std::size_t> (alignment)))
        return pointer;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return allocateAligned (size, static_cast<std::size_t> (alignment));
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    return operator new (size, alignment, tag);
}

// Every delete form frees with std::free, which fits because every new form above gets its memory
// from malloc or posix_memalign; freeing is not counted.
void operator delete (void* pointer) noexcept                                        { std::free (pointer); }
void operator delete[] (void* pointer) noexcept                                      { std::free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept                           { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept                         { std::free (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept                 { std::free (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept               { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept                      { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept                    { std::free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept         { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept       { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept   { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free (pointer); }

//==============================================================================
#if defined (__SANITIZE_THREAD__) || defined (__SANITIZE_ADDRESS__)

bool RealtimeProbe::countsMalloc() noexcept { return false; }

#else

// The C allocation functions below are replaced only in this branch, so plain malloc calls show up
// in a watch.
bool RealtimeProbe::countsMalloc() noexcept { return true; }

// glibc's own entry points, which a program that replaces malloc may call.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

// Forwards to glibc's internal entry rather than to malloc, which here is this very function.
extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

// Releasing memory is not counted; only acquiring it is.
extern "C" void free (void* pointer)
{
    __libc_free (pointer);
}

extern "C" void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    // Served by memalign, so it follows the same alignment rules as memalign.
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    noteAllocation();

    // Rejects alignments that are not a power of two and a multiple of pointer size: with 8-byte
    // pointers, 24 passes the first test but 24 & 23 is 16, so it gives EINVAL. The allocation is
    // noted before this check.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    auto* pointer = __libc_memalign (alignment, size);

    if (pointer == nullptr)
        return ENOMEM;

    *result = pointer;
    return 0;
}

#endif

//==============================================================================
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteLock();
    // The lookup runs once, on the first call, and is cached in a function-local static.
    static const auto next = nextDefinition<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
    return next (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    // A trylock counts whether or not it gets the lock, since it is noted before forwarding.
    noteLock();
    static const auto next = nextDefinition<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
    return next (mutex);
}

extern "C" int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    // Read and write locks on a rwlock count the same as a mutex lock.
    noteLock();
    static const auto next = nextDefinition<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_rdlock");
    return next (lock);
}

extern "C" int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    noteLock();
    static const auto next = nextDefinition<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_wrlock");
    return next (lock);
}
