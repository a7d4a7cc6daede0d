#pragma once

#include <string>

#include "host/host_tables.h"
#include "hostsdk/types.h"
#include "tables/host.h"
#include "tables/host_config.h"
#include "support/plugin_layers.h"

// The real host application with its function tables handed to the plug-in, as the handshake
// would hand them over; torn down again when the rig goes away.
namespace quillmark::testing {

class HostRig {
public:
    explicit HostRig(hostapp::tables::HostConfig config = {});
    ~HostRig();
    HostRig(const HostRig&) = delete;
    HostRig& operator=(const HostRig&) = delete;

    hostapp::tables::Host& host() { return host_; }
    const host::HostTables& tables() const { return host::hostTables(); }

    // Opens a file (system path, UTF-8) through the host's document interface; close it with close().
    hostsdk::Document open(const std::string& utf8Path);
    // Saves the document into its own file.
    void save(hostsdk::Document document);
    void close(hostsdk::Document document);

    // Host objects the plug-in holds right now (pages, text elements, contents, fonts, callbacks,
    // paths, texts, memory blocks): all zero once an operation has given back what it acquired.
    std::string heldObjects();

private:
    hostapp::tables::Host host_;
};

}  // namespace quillmark::testing
