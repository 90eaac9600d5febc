#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <new>
#include <sys/types.h>

// glibc's own entry points, under the names it exports for programs that replace malloc.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);
ssize_t __write (int, const void*, std::size_t);
}

// Every allocation in the program passes through here, the C library's (JUCE's HeapBlock,
// std::realloc) as well as operator new; while a thread is inside a CountedScope, each one it
// makes is counted.
namespace
{
thread_local bool counting = false;
std::atomic<int> allocations { 0 };
std::atomic<int> writeCalls { 0 };

void countOne (std::atomic<int>& counter = allocations) noexcept
{
    if (counting)
        counter.fetch_add (1);
}

void* allocate (std::size_t size)
{
    countOne();
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

extern "C"
{
void* malloc (std::size_t size)
{
    countOne();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    countOne();
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size)
{
    countOne();
    return __libc_realloc (p, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    countOne();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : 12; // ENOMEM
}

void free (void* p)
{
    __libc_free (p);
}

ssize_t write (int fd, const void* data, std::size_t size)
{
    countOne (writeCalls);
    return __write (fd, data, size);
}
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __libc_free (p); }

namespace allocation_counter
{
int count() noexcept
{
    return allocations.load();
}

int writes() noexcept
{
    return writeCalls.load();
}

CountedScope::CountedScope() noexcept
{
    allocations = 0;
    writeCalls = 0;
    counting = true;
}

CountedScope::~CountedScope()
{
    counting = false;
}
} // namespace allocation_counter
