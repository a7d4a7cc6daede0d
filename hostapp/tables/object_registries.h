#pragma once

#include "hostsdk/host_error.h"
#include "hostsdk/types.h"
#include "tables/host_objects.h"
#include "tables/object_registry.h"

namespace hostapp::tables {

// Every live object the host handed out, one registry per kind, and the one file system it has.
// The table functions look a handle up here before they use it.
struct ObjectRegistries {
    ObjectRegistries() = default;
    ~ObjectRegistries() {
        // Pages and text elements refer to documents and fonts; let them go first.
        pages.clear();
        textElements.clear();
        views.clear();
        documents.clear();
    }
    ObjectRegistries(const ObjectRegistries&) = delete;
    ObjectRegistries& operator=(const ObjectRegistries&) = delete;

    // The file system behind every path (the default one; plug-ins see no other).
    HostFileSystem* fileSystem() { return &defaultFileSystem; }
    // Raises kBadParameter for a file system that is not ours (null stands for the default one).
    void requireFileSystem(hostsdk::FileSystem fileSystem) const {
        if (fileSystem != nullptr && static_cast<const void*>(fileSystem) != &defaultFileSystem) {
            throw hostsdk::HostError(hostsdk::errors::kBadParameter);
        }
    }

    ObjectRegistry<HostCallback> callbacks;
    ObjectRegistry<HostText> texts;
    ObjectRegistry<HostPath> paths;
    ObjectRegistry<HostDocument> documents;
    ObjectRegistry<HostPage> pages;
    ObjectRegistry<HostDocView> views;
    ObjectRegistry<HostColorSpace> colorSpaces;
    ObjectRegistry<HostTextElement> textElements;
    ObjectRegistry<HostFont> fonts;
    ObjectRegistry<HostMenu> menus;
    ObjectRegistry<HostMenuItem> menuItems;
    ObjectRegistry<HostToolbar> toolbars;
    ObjectRegistry<HostToolbarButton> buttons;
    HostFileSystem defaultFileSystem;
};

}  // namespace hostapp::tables
