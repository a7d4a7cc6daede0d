#pragma once

#include "hostsdk/types.h"

// The plug-in's commands as the host runs them from a menu item or toolbar button. Each checks,
// in a fixed order, that it may run (the host's sandbox, an open document, the document's
// security) and then opens its modal dialog; a failed check shows one message and ends it.
namespace quillmark::app {

inline constexpr char kAppContainerMessage[] = "「APPContainerで実行」が有効です\n無効にしてください";
inline constexpr char kNoDocumentMessage[] = "開かれている文書はありません。";
inline constexpr char kSecuredDocumentMessage[] =
    "文書にセキュリティがかけられており、本機能は使用できません。\nセキュリティ解除後、再度実行してください。";

// Execute procedures (the host passes the client data given with them, which they ignore).
void runPageNumberingCommand(void* clientData = nullptr);
void runPageSizeListCommand(void* clientData = nullptr);
void runVersionCommand(void* clientData = nullptr);
void runHelpCommand(void* clientData = nullptr);

// The document of the host's active view; null, after a warning, when no document is shown.
hostsdk::Document activeDocumentOrWarn();

// Whether the document's security allows changing it; shows why not when it does not.
bool checkDocumentModifiable(hostsdk::Document document);

}  // namespace quillmark::app
