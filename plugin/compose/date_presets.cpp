/*
 * Keeps the fixed date format presets and the token help lines as constant tables. datePresets
 * exposes the presets as a view over static storage, and dateFormatHelpText joins the help lines
 * into one string.
 */
#include "compose/date_presets.h"

#include <array>

namespace quillmark::compose {
namespace {

// The size must match the number of entries: fewer entries leave empty views at the end of the
// list, more fail to compile.
constexpr std::array<std::string_view, 11> kDatePresets{
    "yyyy/mm/dd",
    "yy/mm/dd",
    "yyyy年#m月#d日",
    "dd-mmm-yy HH:MM",
    "#d-mmmm-yy hh:MM pp",
    "ggg年#m月#d日",
    "gg年#m月#d日",
    "g.mm.dd",
    "G.#m.#d",
    "HH:MM:SS",
    "#H時#M分#S秒",
};

// Each line carries its own "\r\n", so joining them without separators gives one line per entry,
// blank lines between groups included.
constexpr std::array<std::string_view, 33> kHelpLines{
    "<年の書式>\r\n",
    "yyyy :西暦4桁\r\n",
    "yy :西暦下2桁\r\n",
    "ggg :和暦の正式名\r\n",
    "gg :和暦の省略形\r\n",
    "g :和暦の省略形(英小文字)\r\n",
    "G :和暦の省略形(英大文字)\r\n",
    "\r\n",
    "<月の書式>\r\n",
    "mm : 月2桁\r\n",
    "#m : 月2桁(先行ゼロ削除)\r\n",
    "mmmm : 月の英語表記の正式名\r\n",
    "mmm : 月の英語表記の省略形\r\n",
    "\r\n",
    "<日の書式>\r\n",
    "dd : 日2桁\r\n",
    "#d : 日2桁(先行ゼロ削除)\r\n",
    "\r\n",
    "<時の書式>\r\n",
    "HH : 24時間表記の時間\r\n",
    "#H : 24時間表記の時間(先行ゼロ削除)\r\n",
    "hh : 12時間表記の時間\r\n",
    "#h : 12時間表記の時間(先行ゼロ削除)\r\n",
    "pp : 12時間表記のAMまたはPM\r\n",
    "\r\n",
    "<分の書式>\r\n",
    "MM : 分2桁\r\n",
    "#M : 分2桁(先行ゼロ削除)\r\n",
    "\r\n",
    "<秒の書式>\r\n",
    "SS : 秒2桁\r\n",
    "#S : 秒2桁(先行ゼロ削除)\r\n",
    "\r\n",
};

}  // namespace

// The span points into the static array, so it stays valid for the whole run of the program.
std::span<const std::string_view> datePresets() { return kDatePresets; }

std::string dateFormatHelpText() {
    std::string text;
    for (std::string_view line : kHelpLines) text += line;
    return text;
}

}  // namespace quillmark::compose
