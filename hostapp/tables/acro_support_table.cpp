// The AcroSupport table: versions of the host's tables and fixed-point arithmetic.
#include "tables/fixed_math.h"
#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_tables.h"

namespace hostapp::tables {

namespace {

hostsdk::Version tableVersion(const void* table) {
    return quietly<hostsdk::Version>(hostsdk::kUnknownVersion,
                                     [&] { return Host::requireCurrent().catalogue().tableVersion(table); });
}

float fixedToFloat(hostsdk::Fixed value) {
    return static_cast<float>(fixedToDouble(value));
}

hostsdk::Fixed floatToFixed(double value) {
    return doubleToFixed(value);
}

void matrixConcat(hostsdk::FixedMatrix* result, const hostsdk::FixedMatrix* first, const hostsdk::FixedMatrix* second) {
    raising([&] {
        if (result == nullptr || first == nullptr || second == nullptr) {
            throw hostsdk::HostError(hostsdk::errors::kBadParameter);
        }
        // Both inputs are read before the result is written: it may be one of them.
        *result = toFixedMatrix(concat(toMatrix(*first), toMatrix(*second)));
    });
}

const hostsdk::AcroSupportTable kAcroSupport = {
    .tableVersion = tableVersion,
    .fixedToFloat = fixedToFloat,
    .floatToFixed = floatToFixed,
    .matrixConcat = matrixConcat,
};

}  // namespace

const hostsdk::AcroSupportTable& acroSupportTable() {
    return kAcroSupport;
}

}  // namespace hostapp::tables
