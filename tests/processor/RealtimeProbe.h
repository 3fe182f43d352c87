#pragma once

/** Counts heap allocations and mutex locks made by one thread. This test program replaces the
    global operator new and delete, the C allocation functions (not under ThreadSanitizer, whose
    own allocator must stay in charge) and the pthread lock functions that std::mutex and
    juce::CriticalSection use, with versions that count before passing on to the real ones. */
namespace RealtimeProbe
{
    struct Counts
    {
        long allocations = 0;
        long locks = 0;
    };

    /** Counts what the calling thread does while it lives. Not nestable. */
    class ScopedWatch
    {
    public:
        ScopedWatch() noexcept;
        ~ScopedWatch();

        Counts counts() const noexcept;
    };

    /** True when the C allocation functions are counted as well as operator new. */
    bool countsMalloc() noexcept;
}
