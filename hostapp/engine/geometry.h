#pragma once

#include <algorithm>

// Page-space geometry of the engine: points, PDF's own orientation (y grows upwards).
namespace hostapp::engine {

// A rectangle held as PDF writes it: lower left, then upper right. Boxes the engine hands out are
// normalised (left <= right, bottom <= top).
struct Rect {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
    bool operator==(const Rect&) const = default;
};

// A PDF matrix [a b c d h v]: x' = a x + c y + h, y' = b x + d y + v.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double h = 0;
    double v = 0;

    struct Point {
        double x;
        double y;
    };
    Point apply(double x, double y) const { return {a * x + c * y + h, b * x + d * y + v}; }
    bool operator==(const Matrix&) const = default;
};

// The box around the four corners of `box` taken through `m`.
inline Rect transformedBox(const Matrix& m, const Rect& box) {
    const Matrix::Point corners[] = {m.apply(box.left, box.bottom), m.apply(box.right, box.bottom),
                                     m.apply(box.left, box.top), m.apply(box.right, box.top)};
    Rect result{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Matrix::Point& p : corners) {
        result.left = std::min(result.left, p.x);
        result.right = std::max(result.right, p.x);
        result.bottom = std::min(result.bottom, p.y);
        result.top = std::max(result.top, p.y);
    }
    return result;
}

}  // namespace hostapp::engine
