#include "stamp/placement.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "host/host_tables.h"

namespace quillmark::stamp {

using namespace quillmark::host;

namespace {

using hostsdk::Fixed;

// Fixed sums are formed wide and brought back into the fixed range, so that a huge page box
// cannot overflow; on real boxes this is plain fixed arithmetic.
using Wide = std::int64_t;

Fixed narrow(Wide value) {
    if (value > hostsdk::kFixedMax) return hostsdk::kFixedMax;
    if (value < hostsdk::kFixedMin) return hostsdk::kFixedMin;
    return static_cast<Fixed>(value);
}

// Halving of the centre values: integer division, truncating toward zero.
Fixed half(Wide value) { return narrow(value / 2); }

Fixed toFixed(double value) { return hostTables().acroSupport->floatToFixed(value); }

struct PageGeometry {
    hostsdk::FixedRect box;
    int angle;  // 0, 90, 180 or 270
};

// The rotation as a multiple of 90 degrees from 0 to 270; anything else the host might report
// is treated as no rotation.
int normalisedAngle(int degrees) {
    int angle = ((degrees % 360) + 360) % 360;
    return angle % 90 == 0 ? angle : 0;
}

PageGeometry readPage(hostsdk::Page page) {
    const HostTables& host = hostTables();
    PageGeometry geometry{};
    host.pdModel->mediaBox(page, &geometry.box);
    geometry.angle = normalisedAngle(host.pdModel->rotation(page));
    return geometry;
}

// The text matrix times the rotation matrix (cos θ, sin θ, −sin θ, cos θ, 0, 0).
void rotateMatrix(hostsdk::FixedMatrix& matrix, int degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const Fixed cosine = toFixed(std::cos(radians));
    const Fixed sine = toFixed(std::sin(radians));
    const hostsdk::FixedMatrix rotation{cosine, sine, narrow(-Wide{sine}), cosine, 0, 0};
    hostTables().acroSupport->matrixConcat(&matrix, &matrix, &rotation);
}

// Side, band and margins in points after the free-position and spread rules.
struct Position {
    settings::PosH side = settings::PosH::Left;
    settings::PosV band = settings::PosV::Header;
    double left = 0, right = 0, top = 0, bottom = 0;
};

Position resolvePosition(const settings::NumberingSettings& settings, int stampedCount) {
    Position position;
    if (settings.posType == settings::PosType::Optional) {
        position.side = settings::PosH::Left;
        position.left = MmToPoint(settings.posLeft);
        position.band = settings::PosV::Header;
        position.top = MmToPoint(settings.posTop);
    } else {
        position.side = settings.posH;
        if (position.side == settings::PosH::Left) position.left = MmToPoint(settings.left);
        if (position.side == settings::PosH::Right) position.right = MmToPoint(settings.right);
        position.band = settings.posV;
        if (position.band == settings::PosV::Header) position.top = MmToPoint(settings.top);
        if (position.band == settings::PosV::Footer) position.bottom = MmToPoint(settings.bottom);
    }
    // Two-page spreads: every second stamped page mirrors left and right.
    if (settings.spread && stampedCount % 2 == 0) {
        if (position.side == settings::PosH::Left) {
            position.side = settings::PosH::Right;
            position.right = position.left;
        } else if (position.side == settings::PosH::Right) {
            position.side = settings::PosH::Left;
            position.left = position.right;
        }
    }
    return position;
}

// The coordinate along the text's running direction and the one across it, per angle.
void translate(hostsdk::FixedMatrix& matrix, const PageGeometry& page, Wide w, Wide s, const Position& position) {
    const Wide L = page.box.left, T = page.box.top, R = page.box.right, B = page.box.bottom;
    const Wide mL = toFixed(position.left), mR = toFixed(position.right);
    const Wide mT = toFixed(position.top), mB = toFixed(position.bottom);
    const bool header = position.band == settings::PosV::Header;

    auto along = [&](Wide left, Wide centre, Wide right) {
        switch (position.side) {
            case settings::PosH::Left: return narrow(left);
            case settings::PosH::Center: return half(centre);
            default: return narrow(right);
        }
    };
    switch (page.angle) {
        case 0:
            matrix.h = along(L + mL, L + R - w, R - w - mR);
            matrix.v = narrow(header ? T - mT - s : B + mB);
            break;
        case 90:
            matrix.v = along(B + mL, B + T - w, T - w - mR);
            matrix.h = narrow(header ? L + mT + s : R - mB);
            break;
        case 180:
            matrix.h = along(R - mL, L + R + w, L + w + mR);
            matrix.v = narrow(header ? B + mT + s : T - mB);
            break;
        default:  // 270
            matrix.v = along(T - mL, B + T + w, B + w + mR);
            matrix.h = narrow(header ? R - mT - s : L + mB);
            break;
    }
}

}  // namespace

double MmToPoint(std::string_view millimetres) {
    std::size_t start = 0;
    while (start < millimetres.size() && (millimetres[start] == ' ' || millimetres[start] == '\t')) ++start;
    double value = 0;
    const auto result = std::from_chars(millimetres.data() + start, millimetres.data() + millimetres.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0;
    }
    return value * 72 / 25.4;
}

hostsdk::FixedMatrix initTextMatrix(hostsdk::Page page, double size) {
    hostsdk::FixedRect box{};
    hostTables().pdModel->mediaBox(page, &box);
    const Fixed s = toFixed(size);
    return {s, 0, 0, s, box.left, narrow(Wide{box.top} - s)};
}

void placeText(hostsdk::FixedMatrix& matrix, const hostsdk::FixedRect& textBox, hostsdk::Page page, double size,
               int stampedCount, const settings::NumberingSettings& settings) {
    const PageGeometry geometry = readPage(page);
    const int angle = settings.rotate ? 0 : geometry.angle;
    if (angle != 0) {
        rotateMatrix(matrix, angle);
    }
    const Wide w = Wide{textBox.right} - textBox.left;
    const Position position = resolvePosition(settings, stampedCount);
    translate(matrix, PageGeometry{geometry.box, angle}, w, toFixed(size), position);
}

}  // namespace quillmark::stamp
