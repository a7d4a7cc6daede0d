#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One hive of the registry in memory, and its text in the registry export format.
// Internal to the registry; names and paths here are UTF-8, value data is stored bytes.
namespace win::sys::regstore {

struct Value {
    std::string name;  // as first set; compared without ASCII case
    std::uint32_t type = 0;
    std::string data;  // the stored bytes (texts in code page 932)
};

struct Key {
    std::string path;  // below the hive, folders separated by backslashes; "" is the hive's root
    std::vector<Value> values;  // in the order first set
};

// ASCII case folding: the comparison rule for key and value names.
std::string foldCase(std::string_view name);

// A key path is valid when it is empty or its folders are non-empty and hold no control character.
bool isValidKeyPath(std::string_view path);
// A value name is valid when it holds no control character ("" is the key's default value).
bool isValidValueName(std::string_view name);

class Hive {
public:
    Hive();

    Key* findKey(std::string_view path);
    // Finds the key, creating it and the folders above it when missing.
    Key& createKey(std::string_view path);

    static const Value* findValue(const Key& key, std::string_view name);
    static void setValue(Key& key, std::string_view name, std::uint32_t type, std::string data);

    // Keys in tree order: every key before its subkeys, siblings sorted without case.
    std::vector<const Key*> keysInOrder() const;

private:
    std::map<std::string, Key> keys_;  // by folded path, separators mapped below every other byte
};

// Reads the export text of the hive named `hiveName` ("HKEY_LOCAL_MACHINE", ...). Never fails:
// sections of other hives, malformed lines and a last line cut off without its line end are
// skipped, and what remains is the hive.
Hive parseHiveText(std::string_view text, std::string_view hiveName);

// The export text of `hive`: the version line, then one section per key with its values.
// Texts that survive the trip through UTF-8 are written as "name"="text", 4-byte numbers as
// dword:xxxxxxxx, and every other value as hex(N): with its stored bytes.
std::string formatHiveText(const Hive& hive, std::string_view hiveName);

}  // namespace win::sys::regstore
