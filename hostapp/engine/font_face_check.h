#pragma once

#include <hb.h>

#include <string>

// The rule for which font faces the engine can stamp with. The catalogue lists only faces that
// pass it and loading refuses the others with its reason, so the two never disagree.
namespace hostapp::engine {

// Why the engine cannot use `face`, or an empty text when it can: the face needs glyphs, an em
// size, TrueType or CFF outlines, and no variations (a variable font's default instance is left
// out too, since the engine writes no variation data).
std::string unusableFaceReason(hb_face_t* face);

// The same for face `faceIndex` of the file at `path`, which may also be unreadable or hold
// no such face.
std::string unusableFaceReason(const std::string& path, int faceIndex);

}  // namespace hostapp::engine
