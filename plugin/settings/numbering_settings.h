#pragma once

#include <cstdint>
#include <string>

// Every setting of one numbering run. Numeric settings are held as the text the user typed
// (code page 932 bytes); they are converted where they are used.
namespace quillmark {

enum class PosType { Normal, Optional };
enum class PosV { Header, Footer };
enum class PosH { Left, Center, Right };

// Pages of the range that receive text.
enum class PageSubset { All = 0, Even = 1, Odd = 2 };

struct NumberingSettings {
    // Stored in the registry and in settings files, in this order (kStoredSettings lists them).
    std::string font;  // display name as entered; the font's own name after validation
    std::string size = "12";
    int colorR = 0;
    int colorG = 0;
    int colorB = 0;
    std::string from = "1";
    std::string to;  // the page count of the open document by default
    PosType posType = PosType::Normal;
    PosV posV = PosV::Header;
    PosH posH = PosH::Left;
    std::string top = "10";
    std::string bottom = "10";
    std::string left = "15";
    std::string right = "15";
    std::string posLeft = "10";
    std::string posTop = "10";
    bool rotate = false;  // do not follow the page's rotation
    bool spread = false;  // mirror left and right on every second stamped page
    std::string start = "1";
    std::string total;     // the page count of the open document by default
    std::string pageType;  // display text of a number style
    std::string format = "%page%";
    std::string dateFormat = "yyyy/mm/dd";
    bool backup = true;

    // Never stored.
    PageSubset subset = PageSubset::All;
    bool multiFile = false;
    bool serial = true;
    bool replaceNames = false;
    std::int64_t stampTime = 0;  // seconds since 1970-01-01 00:00 UTC
};

}  // namespace quillmark
