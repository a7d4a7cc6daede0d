/*
 * Builds and shows the report of a host error. reportHostError asks the host core table for the
 * error code's text, wraps it with the method name in the report text, and shows it in a message
 * box owned by hostMainWindow. Without a core table the description is empty, but the box is still
 * shown.
 */
#include "host/host_error_report.h"

#include <array>

#include "host/host_main_window.h"
#include "host/host_tables.h"
#include "win/ui/message_box.h"

namespace quillmark::host {
namespace {

constexpr char kReportTitle[] = "Quillmark";
constexpr char kReportHeadline[] = "AcrobatAPIで予期しないエラーが発生しました。処理を中断します。";
constexpr char kReportDetails[] = "\n\nエラー詳細\n";

}  // namespace

std::string hostErrorReportText(std::string_view method, std::string_view description) {
    std::string text = kReportHeadline;
    text += kReportDetails;
    text += "METHOD = [";
    text += method;
    text += "]\n";
    text += "DESC = [";
    text += description;
    text += "]\n";
    return text;
}

std::string hostErrorText(hostsdk::ErrorCode code) {
    const HostTables& host = hostTables();
    if (!host.core) {
        return {};
    }
    // The buffer starts zero-filled, so if the host writes nothing the text is empty.
    std::array<char, hostsdk::kErrorTextBufferSize> buffer{};
    host.core->errorText(code, buffer.data(), buffer.size());
    buffer.back() = '\0';  // whatever the host wrote, the text ends inside the buffer
    return buffer.data();
}

void reportHostError(std::string_view method, const hostsdk::HostError& error) {
    win::ui::showMessageBox(hostMainWindow(), hostErrorReportText(method, hostErrorText(error.code())), kReportTitle,
                            win::ui::kMbOk | win::ui::kMbIconError);
}

}  // namespace quillmark::host
