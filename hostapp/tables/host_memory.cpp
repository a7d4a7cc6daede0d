/*
 * Keeps each block handed to plug-ins in a map keyed by address, so free() can ignore foreign
 * pointers and the destructor frees what remains.
 */
#include "tables/host_memory.h"

#include <algorithm>
#include <cstdlib>

#include "hostsdk/host_error.h"

namespace hostapp::tables {

HostMemory::~HostMemory() {
    for (auto& [block, size] : blocks_) {
        std::free(block);
    }
}

void* HostMemory::allocate(std::size_t size) {
    // A zero-byte request still gets one byte, so each block has a distinct non-null key.
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (block == nullptr) {
        throw hostsdk::HostError(hostsdk::errors::kOutOfMemory);
    }
    blocks_.emplace(block, size);
    return block;
}

void HostMemory::free(void* block) {
    auto found = blocks_.find(block);
    if (found != blocks_.end()) {
        std::free(block);
        blocks_.erase(found);
    }
}

}  // namespace hostapp::tables
