#include "engine/base/RefPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TESSAVO_REF_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAVO_REF_POOL_OFF 1
#endif
#endif

namespace engine {
namespace {

// Each block starts with its size class, so a release needs no size; the
// header keeps the object at the heap's own alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 2048;
constexpr std::size_t kUnpooled = 0;
constexpr std::size_t kClasses = kLargestPooled / kGranule + 1;
// Beyond this many spare blocks of one size, releases go back to the heap.
constexpr std::size_t kMaxSpare = 4096;

[[maybe_unused]] std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

enum class ThreadState : unsigned char { Fresh, Pooling, Ended };

// One thread's spare blocks, each list threaded through its blocks just past
// their header. Nothing here needs a constructor or a destructor, so it is
// usable from the thread's first allocation to its very end.
struct SpareBlocks {
    void* head[kClasses];
    std::uint16_t count[kClasses];
    ThreadState state;
};
static_assert(kMaxSpare <= UINT16_MAX);

thread_local SpareBlocks spare;

void* nextOf(void* raw) {
    void* next = nullptr;
    std::memcpy(&next, static_cast<unsigned char*>(raw) + kHeader, sizeof next);
    return next;
}

void setNext(void* raw, void* next) { std::memcpy(static_cast<unsigned char*>(raw) + kHeader, &next, sizeof next); }

void* takeSpare(std::size_t cls) {
    void* raw = spare.head[cls];
    if (raw) {
        spare.head[cls] = nextOf(raw);
        --spare.count[cls];
    }
    return raw;
}

// A loader thread's spare blocks would outlive it: they go back to the heap
// when it ends, and its later releases (thread-exit clean-up) go there too.
struct ThreadEnd {
    ThreadEnd() { spare.state = ThreadState::Pooling; }
    ~ThreadEnd() {
        for (std::size_t cls = 1; cls < kClasses; ++cls) {
            while (void* raw = takeSpare(cls)) ::operator delete(raw);
        }
        spare.state = ThreadState::Ended;
    }
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
};

// False once the thread has ended its pooling.
bool keepsSpares() {
    if (spare.state == ThreadState::Fresh) {
        static thread_local ThreadEnd end;
    }
    return spare.state == ThreadState::Pooling;
}

bool keep(void* raw, std::size_t cls) {
    if (spare.count[cls] >= kMaxSpare || !keepsSpares()) return false;
    setNext(raw, spare.head[cls]);
    spare.head[cls] = raw;
    ++spare.count[cls];
    return true;
}

} // namespace

RefPool& RefPool::getInstance() {
    // Never destroyed: objects may be released while statics are torn down.
    static RefPool* pool = new RefPool();
    return *pool;
}

bool RefPool::isPooling() {
#ifdef TESSAVO_REF_POOL_OFF
    return false;
#else
    return true;
#endif
}

void* RefPool::allocate(std::size_t size) {
    const std::size_t cls = isPooling() && size <= kLargestPooled ? sizeClass(size) : kUnpooled;
    void* raw = cls != kUnpooled ? takeSpare(cls) : nullptr;
    if (!raw) raw = ::operator new(kHeader + (cls != kUnpooled ? cls * kGranule : size));
    *static_cast<std::size_t*>(raw) = cls;
    return static_cast<unsigned char*>(raw) + kHeader;
}

void RefPool::deallocate(void* block) noexcept {
    if (!block) return;
    void* raw = static_cast<unsigned char*>(block) - kHeader;
    const std::size_t cls = *static_cast<std::size_t*>(raw);
    if (cls != kUnpooled && keep(raw, cls)) return;
    ::operator delete(raw);
}

void RefPool::reserve(std::size_t size, std::size_t count) {
    if (!isPooling() || size > kLargestPooled) return;
    const std::size_t cls = sizeClass(size);
    const std::size_t wanted = std::min(count, kMaxSpare);
    while (spare.count[cls] < wanted) {
        void* raw = ::operator new(kHeader + cls * kGranule);
        if (!keep(raw, cls)) {
            ::operator delete(raw);
            return;
        }
    }
}

std::size_t RefPool::getFreeBlockCount() const {
    std::size_t count = 0;
    for (std::uint16_t blocks : spare.count) count += blocks;
    return count;
}

} // namespace engine
