#pragma once

#include <memory>

// An object of a C library (a HarfBuzz blob, a FreeType face, a fontconfig pattern, a DIR...)
// held by a std::unique_ptr that destroys it with that library's own function:
//
//     win::sys::UniqueHandle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(path));
//
// A null handle is never passed to the function.
namespace win::sys {

template <auto destroy>
struct DestroyWith {
    template <typename T>
    void operator()(T* object) const noexcept {
        (void)destroy(object);
    }
};

template <typename T, auto destroy>
using UniqueHandle = std::unique_ptr<T, DestroyWith<destroy>>;

}  // namespace win::sys
