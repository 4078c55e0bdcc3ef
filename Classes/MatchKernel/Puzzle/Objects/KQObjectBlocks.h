#pragma once
// Recycled memory of the board's objects. Every cascade makes a few new pieces and lets the
// erased ones go, each one block holding the object and its shared count; an allocator that
// keeps the blocks of dropped objects on a list of the calling thread, and takes new ones
// from it, spares the heap. A block freed on another thread than the one that made it joins
// that thread's list; the lists free their blocks when their thread ends. Under the address
// sanitizer every object has a heap block of its own, so that its checks of uses after drop
// and of leaks still see each one.
//
//   std::shared_ptr<KQObject> piece = KQObjectBlocks::Make<KQObjectNormal>(type);

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define KQ_OBJECT_BLOCKS_RECYCLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_OBJECT_BLOCKS_RECYCLED 0
#endif
#endif
#ifndef KQ_OBJECT_BLOCKS_RECYCLED
#define KQ_OBJECT_BLOCKS_RECYCLED 1
#endif

class KQObjectBlocks {
public:
    static constexpr bool kRecycled = KQ_OBJECT_BLOCKS_RECYCLED;

    // std::make_shared with recycled memory.
    template <typename Object, typename... Args>
    static std::shared_ptr<Object> Make(Args&&... args) {
        if constexpr (kRecycled) {
            return std::allocate_shared<Object>(Allocator<Object>(), std::forward<Args>(args)...);
        } else {
            return std::make_shared<Object>(std::forward<Args>(args)...);
        }
    }

private:
    // A thread's spare blocks of one size, a list through the blocks themselves. Plain data,
    // so that it is there without a guard and still there while the thread's other objects
    // go: once the thread has freed its spare blocks, blocks given back are freed at once.
    template <size_t Size>
    struct SpareBlocks {
        struct Link {
            Link* next;
        };
        static_assert(Size >= sizeof(Link));
        // About two boards' worth; more are freed.
        static constexpr size_t kMaxSpare = 256;

        Link* first;
        size_t count;
        bool freeing;
        bool closed;

        void* Take() {
            if (!first) {
                return ::operator new(Size);
            }
            --count;
            return std::exchange(first, first->next);
        }
        void Give(void* block) {
            if (closed || count == kMaxSpare) {
                ::operator delete(block);
                return;
            }
            if (!freeing) {
                // The first block kept: the thread frees its spare blocks when it ends.
                freeing = true;
                thread_local Closer<Size> closer;
                (void)closer;
            }
            ++count;
            first = ::new (block) Link{first};
        }
        void Close() {
            closed = true;
            while (first) {
                ::operator delete(std::exchange(first, first->next));
            }
            count = 0;
        }
    };
    template <size_t Size>
    struct Closer {
        Closer() = default;
        Closer(const Closer&) = delete;
        Closer& operator=(const Closer&) = delete;
        ~Closer() { Spare<Size>().Close(); }
    };

    template <size_t Size>
    static SpareBlocks<Size>& Spare() {
        thread_local SpareBlocks<Size> spare{};
        return spare;
    }

    template <typename T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        // Implicit, as the shared count rebinds the allocator to its own block.
        template <typename U>
        Allocator(const Allocator<U>& /*other*/) {}  // NOLINT(google-explicit-constructor)
        T* allocate(size_t count) {
            return count == 1 ? static_cast<T*>(Spare<sizeof(T)>().Take())
                              : static_cast<T*>(::operator new(count * sizeof(T)));
        }
        void deallocate(T* block, size_t count) {
            if (count == 1) {
                Spare<sizeof(T)>().Give(block);
            } else {
                ::operator delete(block);
            }
        }
        template <typename U>
        bool operator==(const Allocator<U>& /*other*/) const {
            return true;
        }
    };
};
