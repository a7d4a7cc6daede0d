/*
 * Creates content streams whose dictionary carries the host's key set to the integer 1, and
 * recognises them; any other value of that key is not the mark.
 */
#include "engine/stamp_mark.h"

namespace hostapp::engine {

QPDFObjectHandle newMarkedStream(QPDF& pdf, const std::string& bytes) {
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, bytes);
    stream.getDict().replaceKey(kStampMarkKey, QPDFObjectHandle::newInteger(1));
    return stream;
}

bool hasStampMarkKey(QPDFObjectHandle stream) {
    if (!stream.isStream()) {
        return false;
    }
    QPDFObjectHandle value = stream.getDict().getKey(kStampMarkKey);
    return value.isInteger() && value.getIntValue() == 1;
}

}  // namespace hostapp::engine
