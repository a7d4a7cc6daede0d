/*
 * Parses and writes the text form of one hive and holds its keys in memory. Hive keeps its keys
 * under orderKey strings, which fold ASCII case and place a key just before its subkeys, and
 * keysInOrder hands them out in that order. parseHiveText reads the export format line by line
 * into a fresh Hive, skipping whatever it cannot read. formatHiveText writes a Hive back in the
 * same format. Value data is raw bytes with a type, and REG_SZ text is kept in code page 932 with
 * its terminating zero.
 */
#include "win/sys/registry_hive.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "win/sys/cp932.h"

namespace win::sys::regstore {
namespace {

constexpr std::string_view kVersionLine = "Windows Registry Editor Version 5.00";
constexpr std::uint32_t kTypeSz = 1;
constexpr std::uint32_t kTypeBinary = 3;
constexpr std::uint32_t kTypeDword = 4;

// Any byte below 0x20 counts, tab and line ends included. Bytes of 0x80 and above do not, so code
// page 932 lead bytes pass.
bool hasControlChar(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The map key of a path: folded, with the separator below every other byte so that a key
// sorts directly before its subkeys.
std::string orderKey(std::string_view path) {
    // For "A\b" the key is "a\x01b". With 0x01 as separator, that sorts before "a b" and "a-b"; a
    // backslash (0x5C) would sort after them.
    std::string key = foldCase(path);
    std::replace(key.begin(), key.end(), '\\', '\x01');
    return key;
}

std::string_view trim(std::string_view text) {
    const char* spaces = " \t\r";
    std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && foldCase(text.substr(0, prefix.size())) == foldCase(prefix);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHexNumber(std::string_view digits, std::size_t maxDigits) {
    // Answers nullopt for empty input, more than maxDigits digits, or any non-hex character. At
    // most eight digits fit in 32 bits, so the number cannot overflow.
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::uint32_t number = 0;
    for (char c : digits) {
        int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return number;
}

// A quoted text at the start of `text` with \\ and \" escapes (any other backslash stands for
// itself). On success `text` is left after the closing quote.
std::optional<std::string> takeQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) c = text[++i];
        out += c;
    }
    // Without a closing quote the answer is nullopt, and `text` is left unchanged.
    return std::nullopt;
}

// "xx,xx,..." (possibly empty) as bytes.
std::optional<std::string> parseHexBytes(std::string_view list) {
    std::string bytes;
    list = trim(list);
    // An empty list is a value of zero bytes. An empty item, as in "01,,02" or a trailing comma,
    // fails the whole list.
    if (list.empty()) return bytes;
    while (true) {
        std::size_t comma = list.find(',');
        auto byte = parseHexNumber(trim(list.substr(0, comma)), 2);
        if (!byte) return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos) return bytes;
        list.remove_prefix(comma + 1);
    }
}

struct ParsedData {
    std::uint32_t type;
    std::string data;
};

// The part after "=": "text", dword:xxxxxxxx, hex:..., hex(N):...
std::optional<ParsedData> parseData(std::string_view dataText) {
    if (!dataText.empty() && dataText.front() == '"') {
        auto text = takeQuoted(dataText);
        if (!text || !trim(dataText).empty()) return std::nullopt;
        // A quoted text becomes REG_SZ in code page 932 with its zero added. Anything but spaces
        // after the closing quote makes the line unreadable.
        return ParsedData{kTypeSz, utf8ToCp932(*text) + '\0'};
    }
    if (startsWithNoCase(dataText, "dword:")) {
        std::string_view digits = trim(dataText.substr(6));
        // Exactly eight digits, as written: a shorter number may be a line cut off.
        if (digits.size() != 8) return std::nullopt;
        auto number = parseHexNumber(digits, 8);
        if (!number) return std::nullopt;
        std::string data(4, '\0');
        for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((*number >> (8 * i)) & 0xFF);
        return ParsedData{kTypeDword, data};
    }
    if (startsWithNoCase(dataText, "hex:")) {
        auto bytes = parseHexBytes(dataText.substr(4));
        if (!bytes) return std::nullopt;
        return ParsedData{kTypeBinary, *bytes};
    }
    if (startsWithNoCase(dataText, "hex(")) {
        std::size_t close = dataText.find("):");
        if (close == std::string_view::npos) return std::nullopt;
        // N is read in hex, up to eight digits, and becomes the value's type: hex(b):... gives
        // type 11.
        auto type = parseHexNumber(dataText.substr(4, close - 4), 8);
        auto bytes = parseHexBytes(dataText.substr(close + 2));
        if (!type || !bytes) return std::nullopt;
        return ParsedData{*type, *bytes};
    }
    return std::nullopt;
}

// The hive-relative path of a section name, when it names a key of `hiveName`.
std::optional<std::string> keyPathInHive(std::string_view section, std::string_view hiveName) {
    if (!startsWithNoCase(section, hiveName)) return std::nullopt;
    std::string_view rest = section.substr(hiveName.size());
    if (rest.empty()) return std::string();
    // After the hive name comes either nothing (the root) or a backslash and a valid path. The
    // rest.size() == 1 test refuses a lone trailing backslash, which isValidKeyPath would accept
    // as an empty path; a name running on without a backslash is refused by the first test.
    if (rest.front() != '\\' || !isValidKeyPath(rest.substr(1)) || rest.size() == 1) return std::nullopt;
    return std::string(rest.substr(1));
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // A last line without its line end was cut off: it is not trusted.
        if (end == std::string_view::npos) break;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

// The text of a REG_SZ value when it can be written as "text": one terminating zero, no other
// zero or control character, and an exact round trip through UTF-8.
std::optional<std::string> quotableText(const Value& value) {
    if (value.type != kTypeSz || value.data.empty() || value.data.back() != '\0') return std::nullopt;
    std::string_view text(value.data.data(), value.data.size() - 1);
    if (hasControlChar(text)) return std::nullopt;
    std::string utf8 = cp932ToUtf8(text);
    if (utf8ToCp932(utf8) != text) return std::nullopt;
    return utf8;
}

// Continues `line` with each byte as two lowercase digits. Once a comma takes the line past 76
// characters, the line ends with a backslash and the next one starts with two spaces;
// parseHiveText joins these lines again.
std::string formatHexBytes(std::string line, std::string_view bytes) {
    std::string out;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        line += digits;
        if (i + 1 == bytes.size()) break;
        line += ',';
        // Long lists continue on the next line, as the registry editor writes them.
        if (line.size() > 76) {
            out += line + "\\\n";
            line = "  ";
        }
    }
    return out + line;
}

std::string formatValue(const Value& value) {
    std::string line = value.name.empty() ? "@=" : quoted(value.name) + "=";
    // A REG_SZ value that fails quotableText, for example one whose bytes do not survive the UTF-8
    // round trip, is written as hex(1) below, so its bytes are kept exactly.
    if (auto text = quotableText(value)) return line + quoted(*text);
    if (value.type == kTypeDword && value.data.size() == 4) {
        std::uint32_t number = 0;
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", number);
        return line + digits;
    }
    if (value.type == kTypeBinary) return formatHexBytes(line + "hex:", value.data);
    // Every other type is written as hex(N), with N in lowercase hex. A DWORD whose data is not
    // four bytes long also ends up here, as hex(4).
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
    return formatHexBytes(line + prefix, value.data);
}

}  // namespace

std::string foldCase(std::string_view name) {
    // Only ASCII A to Z are lowered, so multibyte characters are compared byte for byte.
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool isValidKeyPath(std::string_view path) {
    // The empty path names the hive root. Any other path needs no control bytes, no leading or
    // trailing backslash, and no empty part.
    if (path.empty()) return true;
    if (hasControlChar(path)) return false;
    return path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string_view::npos;
}

bool isValidValueName(std::string_view name) { return !hasControlChar(name); }

Hive::Hive() { keys_.emplace("", Key{}); }

Key* Hive::findKey(std::string_view path) {
    auto it = keys_.find(orderKey(path));
    return it == keys_.end() ? nullptr : &it->second;
}

// For "a\b\c" the keys "a" and "a\b" are added first, then "a\b\c". try_emplace leaves keys that
// already exist, and their stored spelling, untouched.
Key& Hive::createKey(std::string_view path) {
    // Every folder on the way is a key of its own.
    for (std::size_t pos = path.find('\\'); pos != std::string_view::npos; pos = path.find('\\', pos + 1))
        keys_.try_emplace(orderKey(path.substr(0, pos)), Key{std::string(path.substr(0, pos)), {}});
    return keys_.try_emplace(orderKey(path), Key{std::string(path), {}}).first->second;
}

const Value* Hive::findValue(const Key& key, std::string_view name) {
    std::string folded = foldCase(name);
    for (const Value& value : key.values)
        if (foldCase(value.name) == folded) return &value;
    return nullptr;
}

void Hive::setValue(Key& key, std::string_view name, std::uint32_t type, std::string data) {
    // A value with the same folded name is overwritten in place and keeps its first spelling and
    // position. Otherwise the new value is appended, so values keep the order in which they were
    // first set.
    if (auto* existing = const_cast<Value*>(findValue(key, name))) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    key.values.push_back(Value{std::string(name), type, std::move(data)});
}

std::vector<const Key*> Hive::keysInOrder() const {
    std::vector<const Key*> keys;
    for (const auto& entry : keys_) keys.push_back(&entry.second);
    return keys;
}

Hive parseHiveText(std::string_view text, std::string_view hiveName) {
    Hive hive;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines = splitLines(text);
    Key* current = nullptr;  // values outside a section of this hive are skipped
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trim(lines[i]);
        if (line.empty() || line.front() == ';' || line == kVersionLine) continue;
        if (line.front() == '[') {
            // Any section line ends the current key. A malformed section, or one for another hive,
            // leaves the following values skipped until the next good section.
            current = nullptr;
            if (line.back() != ']') continue;
            if (auto path = keyPathInHive(line.substr(1, line.size() - 2), hiveName))
                current = &hive.createKey(*path);
            continue;
        }
        // A hex list may continue over lines that end with a backslash.
        std::string joined(line);
        bool complete = true;
        // Only a line holding "=hex" in any case continues onto the next line; any other line
        // ending in a backslash is taken as it stands.
        while (!joined.empty() && joined.back() == '\\' && foldCase(joined).find("=hex") != std::string::npos) {
            joined.pop_back();
            // A list cut off before the next section or value is incomplete.
            std::string_view next = i + 1 < lines.size() ? trim(lines[i + 1]) : std::string_view();
            // A next line that is blank, a section or the start of a value means the list was cut
            // off, and the whole value is then dropped.
            if (i + 1 == lines.size() || next.empty() || next.front() == '[' || next.front() == '"' ||
                next.front() == '@') {
                complete = false;
                break;
            }
            joined += next;
            ++i;
        }
        // Continuation lines were consumed above even for values that are skipped here, so they
        // are never read as values of their own.
        if (!current || !complete || joined.empty()) continue;

        std::string_view rest = joined;
        std::optional<std::string> name;
        if (rest.front() == '@') {
            name = std::string();
            rest.remove_prefix(1);
        } else {
            name = takeQuoted(rest);
        }
        rest = trim(rest);
        // A name with control bytes, a missing '=' or unreadable data drops this one value; the
        // rest of the file is still read.
        if (!name || !isValidValueName(*name) || rest.empty() || rest.front() != '=') continue;
        if (auto data = parseData(trim(rest.substr(1))))
            Hive::setValue(*current, *name, data->type, std::move(data->data));
    }
    return hive;
}

std::string formatHiveText(const Hive& hive, std::string_view hiveName) {
    std::string out = std::string(kVersionLine) + "\n\n";
    for (const Key* key : hive.keysInOrder()) {
        // The root gets a section only when it holds values. Every other key gets a section even
        // when empty, so keys that were created survive a save.
        if (key->path.empty() && key->values.empty()) continue;
        out += "[" + std::string(hiveName) + (key->path.empty() ? "" : "\\") + key->path + "]\n";
        for (const Value& value : key->values) out += formatValue(value) + "\n";
        out += "\n";
    }
    return out;
}

}  // namespace win::sys::regstore
