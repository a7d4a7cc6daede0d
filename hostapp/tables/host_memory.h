#pragma once

#include <cstddef>
#include <map>

namespace hostapp::tables {

// The blocks the host allocates for plug-ins (memAlloc, copies it hands out). Blocks still held
// when the host goes are freed with it.
class HostMemory {
public:
    HostMemory() = default;
    ~HostMemory();
    HostMemory(const HostMemory&) = delete;
    HostMemory& operator=(const HostMemory&) = delete;

    // Raises kOutOfMemory when no block can be had.
    void* allocate(std::size_t size);
    // Frees a block of ours; null and unknown pointers are ignored.
    void free(void* block);
    std::size_t allocatedBlocks() const { return blocks_.size(); }

private:
    std::map<void*, std::size_t> blocks_;
};

}  // namespace hostapp::tables
