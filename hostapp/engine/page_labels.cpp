/*
 * Converts between a document's /PageLabels and one PageLabel per page, and reads stamped text as
 * a prefix followed by a decimal or roman number. currentPageLabels reads each page's label
 * through QPDF's page label helper. labelsFollowingStamps lays labels parsed from stamped text
 * over those labels. writePageLabels then writes one range wherever a label does not continue the
 * one before it. A roman reading is accepted only when spelling the value again gives back the
 * same letters, so labelShowing and roman() must agree on spelling.
 */
#include "engine/page_labels.h"

#include <algorithm>
#include <cctype>

#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include "engine/document.h"
#include "engine/engine_error.h"

namespace hostapp::engine {

namespace {

// Upper bound on a /St value read from a file; larger values are clamped to it.
constexpr long long kLargestNumber = 1000000000LL;

// Greedy spelling from the largest value down, e.g. 14 takes "x" and then "iv", giving "xiv"; 0
// gives an empty string.
std::string roman(long long number, bool upper) {
    static const std::pair<int, const char*> kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                          {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                          {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                          {1, "i"}};
    std::string text;
    for (const auto& [value, letters] : kDigits) {
        for (; number >= value; number -= value) {
            text += letters;
        }
    }
    if (upper) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Any other character is worth 0.
int romanDigit(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'i': return 1;
        case 'v': return 5;
        case 'x': return 10;
        case 'l': return 50;
        case 'c': return 100;
        case 'd': return 500;
        case 'm': return 1000;
        default: return 0;
    }
}

// The value of roman letters read with subtraction; whether they are spelt as viewers spell that
// value is checked by spelling it again.
long long romanValue(const std::string& letters) {
    // A digit smaller than the one after it is subtracted: "xiv" is +10 (10 is not below 1), -1 (1
    // is below 5), +5, which is 14.
    long long total = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const int digit = romanDigit(letters[i]);
        const int next = i + 1 < letters.size() ? romanDigit(letters[i + 1]) : 0;
        total += digit < next ? -digit : digit;
    }
    return total;
}

// Only one case is accepted per call, so mixed-case letters such as "Xi" never form a roman
// number.
bool isRomanLetter(char c, bool upper) {
    const std::string letters = upper ? "IVXLCDM" : "ivxlcdm";
    return letters.find(c) != std::string::npos;
}

// The text ends in a decimal number without leading zeros.
bool splitDecimal(const std::string& text, PageLabel& label) {
    // Walks back over the trailing digits: "A-12" splits into prefix "A-" and 12.
    std::size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    const std::string digits = text.substr(start);
    // A leading zero ("p07") is refused, and so are more than 9 digits, which keeps the value
    // below kLargestNumber and within stoll's range.
    if (digits.empty() || digits[0] == '0' || digits.size() > 9) {
        return false;
    }
    label = PageLabel{text.substr(0, start), 'D', std::stoll(digits)};
    return true;
}

// The text ends in a roman number spelt as a viewer spells it, after nothing or a non-letter.
bool splitRoman(const std::string& text, bool upper, PageLabel& label) {
    // Walks back over trailing roman letters of the one case.
    std::size_t start = text.size();
    while (start > 0 && isRomanLetter(text[start - 1], upper)) --start;
    const std::string letters = text.substr(start);
    // Letters that end a word are not a number: in "Prev", the trailing "v" follows "e", so the
    // text stays a prefix.
    if (letters.empty() || (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1])))) {
        return false;
    }
    // Checked before romanValue, so the loops and sums stay small.
    if (letters.size() > 32) {
        return false;
    }
    const long long value = romanValue(letters);
    // Non-canonical spellings are refused: "iiii" reads as 4 but spells again as "iv".
    if (value < 1 || roman(value, upper) != letters) {
        return false;
    }
    label = PageLabel{text.substr(0, start), upper ? 'R' : 'r', value};
    return true;
}

// Anything that is not a dictionary gets a decimal label numbered by the page's position.
PageLabel labelOfDictionary(QPDFObjectHandle dictionary, long long fallbackNumber) {
    PageLabel label{"", 'D', fallbackNumber};
    if (!dictionary.isDictionary()) {
        return label;
    }
    QPDFObjectHandle style = dictionary.getKey("/S");
    const std::string name = style.isName() ? style.getName() : "";
    // Only a two-character name whose letter is one of D, R, r, A, a sets a style; a missing or
    // other /S gives style 0, the prefix alone.
    label.style = name.size() == 2 && std::string("DRrAa").find(name[1]) != std::string::npos ? name[1] : 0;
    QPDFObjectHandle prefix = dictionary.getKey("/P");
    label.prefix = prefix.isString() ? prefix.getUTF8Value() : "";
    QPDFObjectHandle start = dictionary.getKey("/St");
    // A missing, non-integer or non-positive /St starts at 1.
    label.number = start.isInteger() && start.getIntValue() >= 1 ? std::min(start.getIntValue(), kLargestNumber) : 1;
    return label;
}

// The opposite of labelOfDictionary: the defaults are left out, so an unstyled label without a
// prefix gives an empty dictionary.
QPDFObjectHandle dictionaryOf(const PageLabel& label) {
    QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
    if (label.style != 0) {
        dictionary.replaceKey("/S", QPDFObjectHandle::newName(std::string("/") + label.style));
        // /St is written only with a style and only when it is not 1, because a style-0 label
        // shows no number.
        if (label.number != 1) {
            dictionary.replaceKey("/St", QPDFObjectHandle::newInteger(label.number));
        }
    }
    if (!label.prefix.empty()) {
        dictionary.replaceKey("/P", QPDFObjectHandle::newUnicodeString(label.prefix));
    }
    return dictionary;
}

}  // namespace

// Styled labels must count up by one: {"A-", 'D', 3} continues {"A-", 'D', 2}. Labels with style 0
// and the same prefix always continue, so repeated bare prefixes share one range.
bool PageLabel::continues(const PageLabel& previous) const {
    if (prefix != previous.prefix || style != previous.style) {
        return false;
    }
    return style == 0 || number == previous.number + 1;
}

PageLabel labelShowing(const std::string& text) {
    PageLabel label;
    // Decimal is tried first, then upper-case roman, then lower-case; empty text fails all three
    // and becomes an empty prefix.
    if (splitDecimal(text, label) || splitRoman(text, true, label) || splitRoman(text, false, label)) {
        return label;
    }
    return PageLabel{text, 0, 1};
}

std::vector<PageLabel> currentPageLabels(Document& document) {
    const int count = document.pageCount();
    std::vector<PageLabel> labels;
    labels.reserve(static_cast<std::size_t>(count));
    // Reading runs inside translateErrors, tagged DamagedFile with the document's path.
    translateErrors(EngineErrorCode::DamagedFile, document.path(), [&] {
        QPDFPageLabelDocumentHelper helper(document.pdf());
        const bool labelled = helper.hasPageLabels();
        for (int index = 0; index < count; ++index) {
            // Pages are counted from 0 for the helper, while the fallback numbers start at 1.
            labels.push_back(labelled ? labelOfDictionary(helper.getLabelForPage(index), index + 1)
                                      : PageLabel{"", 'D', index + 1LL});
        }
    });
    return labels;
}

std::vector<PageLabel> labelsFollowingStamps(const std::vector<PageLabel>& current,
                                             const std::map<int, std::string>& stampedTexts) {
    // The first pass replaces every stamped page before any continuity check, so two adjacent
    // stamped pages can continue each other.
    std::vector<PageLabel> labels = current;
    for (const auto& [index, text] : stampedTexts) {
        // Indices outside the page range are ignored.
        if (index >= 0 && static_cast<std::size_t>(index) < labels.size()) {
            labels[static_cast<std::size_t>(index)] = labelShowing(text);
        }
    }
    // A stamped page whose number continues no neighbour's is shown by its whole text (a number
    // with the total after it, say, is no range of its own).
    for (const auto& [index, text] : stampedTexts) {
        // The map is visited in ascending index order, so a page reset here is already its text
        // alone when the next page checks it. Example: pages 1, 2, 3 with "2 / 3" stamped on index
        // 1 parses as prefix "2 / " and number 3; it continues neither neighbour, so it becomes
        // the whole text.
        if (index < 0 || static_cast<std::size_t>(index) >= labels.size()) continue;
        const std::size_t at = static_cast<std::size_t>(index);
        const bool afterPrevious = at > 0 && labels[at].continues(labels[at - 1]);
        const bool beforeNext = at + 1 < labels.size() && labels[at + 1].continues(labels[at]);
        if (!afterPrevious && !beforeNext) {
            labels[at] = PageLabel{text, 0, 1};
        }
    }
    return labels;
}

void writePageLabels(Document& document, const std::vector<PageLabel>& labels) {
    translateErrors(EngineErrorCode::Internal, "ページラベルを書き込めません", [&] {
        std::vector<QPDFObjectHandle> numbers;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // A range starts at page 0 and at each break: labels i, ii, 1, 2 give /Nums [0 <</S
            // /r>> 2 <</S /D>>].
            if (i == 0 || !labels[i].continues(labels[i - 1])) {
                numbers.push_back(QPDFObjectHandle::newInteger(static_cast<long long>(i)));
                numbers.push_back(dictionaryOf(labels[i]));
            }
        }
        QPDFObjectHandle tree = QPDFObjectHandle::newDictionary();
        tree.replaceKey("/Nums", QPDFObjectHandle::newArray(numbers));
        // The whole /PageLabels tree is replaced by one flat /Nums array in a new indirect object.
        document.pdf().getRoot().replaceKey("/PageLabels", document.pdf().makeIndirectObject(tree));
    });
    document.markModified();
}

}  // namespace hostapp::engine
