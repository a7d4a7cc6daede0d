#pragma once

#include <cstdint>
#include <string>

#include "win/sys/registry.h"
#include "win/sys/registry_hive.h"

// Where the hive files live, how they are read, and how they are replaced atomically.
// Internal to the registry.
namespace win::sys::regstore {

enum class HiveId { CurrentUser, LocalMachine };

// "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE": the name in the file's sections and of the file.
const char* hiveName(HiveId hive);

// The hive's contents; a missing, unreadable or damaged file gives what can be read of it.
Hive loadHive(HiveId hive);

// Makes sure the store's folder exists and can be written: kRegSuccess, or kRegAccessDenied
// when it is read-only, or kRegCantWrite when it cannot be made.
RegResult checkWritable();

// Replaces the hive's file with `hive`: a temporary file in the same folder is written, flushed
// and renamed over the old one. On any failure the old file stays and the temporary is removed.
RegResult saveHive(HiveId hive, const Hive& contents);

void setRenameHook(RegistryRenameHook hook);

}  // namespace win::sys::regstore
