#include "engine/text_reach_scanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/content_bytes.h"

namespace hostapp::engine {

namespace {

// Room around every bound: text extraction puts a glyph without height one point tall and keeps
// glyphs up to half a point off the first one's baseline in one word.
constexpr double kMargin = 2;

bool startsNumber(char first) { return (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.'; }

// A number as content writes it: an optional sign, digits, and at most one decimal point. Anything
// else is not sure to read as the text extraction would read it.
bool parseNumber(const char* word, std::size_t length, double& value) {
    std::size_t i = 0;
    const bool negative = length > 0 && word[0] == '-';
    if (length > 0 && (word[0] == '-' || word[0] == '+')) ++i;
    double result = 0;
    double scale = 0;
    bool digits = false;
    for (; i < length; ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                result = result * 10 + (c - '0');
            } else {
                result += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            return false;
        }
    }
    value = negative ? -result : result;
    return digits && std::isfinite(value);
}

bool is(const char* word, std::size_t length, const char* name) {
    return std::strlen(name) == length && std::memcmp(word, name, length) == 0;
}

std::pair<double, double> sorted(double a, double b) { return a <= b ? std::pair{a, b} : std::pair{b, a}; }

// `first` applied after `second`, as cm concatenates onto the CTM.
Matrix concatenated(const Matrix& m, const Matrix& ctm) {
    return {m.a * ctm.a + m.b * ctm.c,         m.a * ctm.b + m.b * ctm.d,
            m.c * ctm.a + m.d * ctm.c,         m.c * ctm.b + m.d * ctm.d,
            m.h * ctm.a + m.v * ctm.c + ctm.h, m.h * ctm.b + m.v * ctm.d + ctm.v};
}

Rect pointRect(Matrix::Point p) { return {p.x, p.y, p.x, p.y}; }

// `box` swept along the direction (dx, dy) from `least` to `greatest` times it.
Rect swept(const Rect& box, double dx, double dy, double least, double greatest) {
    const auto [xLeast, xGreatest] = sorted(least * dx, greatest * dx);
    const auto [yLeast, yGreatest] = sorted(least * dy, greatest * dy);
    return {box.left + xLeast, box.bottom + yLeast, box.right + xGreatest, box.top + yGreatest};
}

}  // namespace

TextReachScanner::TextReachScanner(const TextReachResources& resources, TextReach& reach, const Matrix& ctm)
    : Pipeline("text reach", nullptr), resources_(resources), reach_(reach) {
    state_.ctm = ctm;
    containers_.reserve(16);
    saved_.reserve(16);
}

void TextReachScanner::write(unsigned char const* data, size_t length) {
    for (size_t i = 0; i < length && !reach_.anywhere(); ++i) {
        step(data[i]);
    }
}

// A stream's end ends a word or name, but a string goes on into the next stream; a comment or a
// half-read << or >> would be read differently by different readers.
void TextReachScanner::endOfStream() {
    switch (lex_) {
    case LexState::Word: endWord(); return;
    case LexState::Name: endName(); return;
    case LexState::Comment: case LexState::AfterLess: case LexState::AfterGreater: giveUp(); return;
    default: return;
    }
}

const TextReach& TextReachScanner::reach() {
    if (lex_ == LexState::Word) endWord();
    if (lex_ == LexState::Name) endName();
    return reach_;
}

// ---- Bytes to tokens

void TextReachScanner::step(unsigned char byte) {
    switch (lex_) {
    case LexState::Between: between(byte); return;
    case LexState::Word:
        if (isContentSpace(byte) || isContentDelimiter(byte)) {
            endWord();
            between(byte);
        } else {
            addToWord(byte);
        }
        return;
    case LexState::Name:
        if (isContentSpace(byte) || isContentDelimiter(byte)) {
            endName();
            between(byte);
        } else {
            addToName(byte);
        }
        return;
    case LexState::Comment:
        if (byte == '\n' || byte == '\r') lex_ = LexState::Between;
        return;
    case LexState::LiteralString: literalString(byte); return;
    case LexState::HexString: hexString(byte); return;
    case LexState::AfterLess:
        if (byte == '<') {
            lex_ = LexState::Between;
            openContainer('<');
        } else {
            lex_ = LexState::HexString;
            stringBytes_ = 0;
            hexString(byte);
        }
        return;
    case LexState::AfterGreater:
        if (byte == '>') {
            lex_ = LexState::Between;
            closeContainer('<');
        } else {
            giveUp();  // a lone '>' is a bad token
        }
        return;
    }
}

void TextReachScanner::between(unsigned char byte) {
    if (isContentSpace(byte)) return;
    switch (byte) {
    case '(': lex_ = LexState::LiteralString; stringDepth_ = 1; stringBytes_ = 0; escaped_ = false; return;
    case '<': lex_ = LexState::AfterLess; return;
    case '>': lex_ = LexState::AfterGreater; return;
    case '[': openContainer('['); return;
    case ']': closeContainer('['); return;
    case '/': lex_ = LexState::Name; nameLength_ = 0; nameUsable_ = true; return;
    case '%': lex_ = LexState::Comment; return;
    case ')': case '{': case '}': giveUp(); return;
    default:
        lex_ = LexState::Word;
        wordLength_ = 0;
        addToWord(byte);
        return;
    }
}

// Every byte between the parentheses counts as a glyph; an escape counts more than the one byte
// it stands for, which only widens the bound.
void TextReachScanner::literalString(unsigned char byte) {
    if (escaped_) {
        escaped_ = false;
    } else if (byte == '\\') {
        escaped_ = true;
    } else if (byte == '(') {
        ++stringDepth_;
    } else if (byte == ')' && --stringDepth_ == 0) {
        lex_ = LexState::Between;
        endString(stringBytes_);
        return;
    }
    ++stringBytes_;
}

// stringBytes_ counts the hex digits here.
void TextReachScanner::hexString(unsigned char byte) {
    if (byte == '>') {
        lex_ = LexState::Between;
        endString((stringBytes_ + 1) / 2);
    } else if (isHexDigit(byte)) {
        ++stringBytes_;
    } else if (!isContentSpace(byte)) {
        giveUp();
    }
}

void TextReachScanner::addToWord(unsigned char byte) {
    if (wordLength_ < kWordLength) word_[wordLength_] = static_cast<char>(byte);
    ++wordLength_;
}

void TextReachScanner::addToName(unsigned char byte) {
    if (byte == '#' || nameLength_ >= kNameLength) nameUsable_ = false;
    if (nameLength_ < kNameLength) name_[nameLength_] = static_cast<char>(byte);
    ++nameLength_;
}

void TextReachScanner::endWord() {
    lex_ = LexState::Between;
    if (!containers_.empty()) {
        double number = 0;
        if (inShowArray() && wordLength_ <= kWordLength && parseNumber(word_, wordLength_, number)) {
            arrayElementNumber(number);
        } else if (inShowArray()) {
            array_.usable = false;
        }
        return;
    }
    if (wordLength_ > kWordLength) {
        if (startsNumber(word_[0])) giveUp();  // a number too long to read here
        operandCount_ = 0;                     // an operator of no interest
        operandsOverflowed_ = false;
        return;
    }
    if (startsNumber(word_[0])) {
        operandWord();
    } else if (is(word_, wordLength_, "true") || is(word_, wordLength_, "false") || is(word_, wordLength_, "null")) {
        pushOperand(OperandKind::Other);
    } else {
        operatorWord();
    }
}

void TextReachScanner::operandWord() {
    double number = 0;
    if (!parseNumber(word_, wordLength_, number)) {
        giveUp();
        return;
    }
    if (Operand* operand = pushOperand(OperandKind::Number)) operand->number = number;
}

void TextReachScanner::operatorWord() {
    runOperator(word_, wordLength_);
    operandCount_ = 0;
    operandsOverflowed_ = false;
}

void TextReachScanner::endName() {
    lex_ = LexState::Between;
    if (!containers_.empty()) {
        if (inShowArray()) array_.usable = false;
        return;
    }
    if (Operand* operand = pushOperand(OperandKind::Name)) {
        operand->usable = nameUsable_ && nameLength_ <= kNameLength;
        operand->nameLength = std::min(nameLength_, kNameLength);
        std::memcpy(operandNames_[operandCount_ - 1].data(), name_, operand->nameLength);
    }
}

void TextReachScanner::endString(std::size_t glyphs) {
    if (containers_.empty()) {
        if (Operand* operand = pushOperand(OperandKind::String)) operand->glyphs = glyphs;
    } else if (inShowArray()) {
        arrayElementString(glyphs);
    }
}

void TextReachScanner::openContainer(char kind) {
    if (containers_.empty() && kind == '[') {
        array_ = Operand{};
        array_.kind = OperandKind::Array;
    } else if (inShowArray()) {
        array_.usable = false;  // the show array holds only strings and numbers
    }
    containers_.push_back(kind);
}

void TextReachScanner::closeContainer(char kind) {
    if (containers_.empty() || containers_.back() != kind) {
        giveUp();
        return;
    }
    containers_.pop_back();
    if (!containers_.empty()) return;
    if (kind == '[') {
        if (Operand* operand = pushOperand(OperandKind::Array)) *operand = array_;
    } else {
        pushOperand(OperandKind::Other);
    }
}

TextReachScanner::Operand* TextReachScanner::pushOperand(OperandKind kind) {
    if (operandCount_ == kMaxOperands) {
        operandsOverflowed_ = true;
        return nullptr;
    }
    Operand& operand = operands_[operandCount_++];
    operand = Operand{};
    operand.kind = kind;
    return &operand;
}

// ---- Operators

void TextReachScanner::runOperator(const char* word, std::size_t length) {
    if (textStateOperator(word, length) || showOperator(word, length) || graphicsOperator(word, length)) return;
    if (is(word, length, "BI") || is(word, length, "ID") || is(word, length, "EI")) {
        giveUp();  // inline image data is not read here
    }
}

// The operands an operator takes, the last `count` on the stack as the text extraction takes
// them; none (and "maybe" from now on) when there are fewer or of other kinds.
const TextReachScanner::Operand* TextReachScanner::lastOperands(std::size_t count, const OperandKind* kinds) {
    if (operandsOverflowed_ || operandCount_ < count) {
        giveUp();
        return nullptr;
    }
    const Operand* first = &operands_[operandCount_ - count];
    for (std::size_t i = 0; i < count; ++i) {
        if (first[i].kind != kinds[i] || !first[i].usable) {
            giveUp();
            return nullptr;
        }
    }
    return first;
}

bool TextReachScanner::textStateOperator(const char* word, std::size_t length) {
    static const OperandKind kOne[] = {OperandKind::Number};
    static const OperandKind kTwo[] = {OperandKind::Number, OperandKind::Number};
    static const OperandKind kSix[] = {OperandKind::Number, OperandKind::Number, OperandKind::Number,
                                       OperandKind::Number, OperandKind::Number, OperandKind::Number};
    static const OperandKind kFont[] = {OperandKind::Name, OperandKind::Number};
    if (is(word, length, "BT")) {
        state_.textMatrix = Matrix{};
        moveToLine(0, 0);
    } else if (is(word, length, "ET")) {
    } else if (is(word, length, "Tm")) {
        if (const Operand* six = lastOperands(6, kSix)) setTextMatrix(six);
    } else if (is(word, length, "Td") || is(word, length, "TD")) {
        const Operand* two = lastOperands(2, kTwo);
        if (!two) return true;
        if (word[1] == 'D') state_.leading = -two[1].number;
        moveToLine(position_.lineX + two[0].number, position_.lineY + two[1].number);
    } else if (is(word, length, "T*")) {
        moveToLine(position_.lineX, position_.lineY - state_.leading);
    } else if (is(word, length, "Tf")) {
        if (const Operand* font = lastOperands(2, kFont)) setFont(font[0], font[1].number);
    } else if (length == 2 && word[0] == 'T' && std::strchr("cwzLs", word[1]) != nullptr) {
        const Operand* one = lastOperands(1, kOne);
        if (!one) return true;
        switch (word[1]) {
        case 'c': state_.charSpacing = one->number; break;
        case 'w': state_.wordSpacing = one->number; break;
        case 'z': state_.horizontalScale = one->number / 100; break;
        case 'L': state_.leading = one->number; break;
        default: state_.rise = one->number; break;
        }
    } else {
        return false;
    }
    return true;
}

bool TextReachScanner::showOperator(const char* word, std::size_t length) {
    static const OperandKind kString[] = {OperandKind::String};
    static const OperandKind kArray[] = {OperandKind::Array};
    static const OperandKind kSpacedString[] = {OperandKind::Number, OperandKind::Number, OperandKind::String};
    if (is(word, length, "Tj")) {
        const Operand* text = lastOperands(1, kString);
        if (text && canShow()) showRun(runOf(text->glyphs));
    } else if (is(word, length, "TJ")) {
        const Operand* array = lastOperands(1, kArray);
        if (array && canShow()) {
            showRun({array->endLeast, array->endGreatest, array->coverLeast, array->coverGreatest});
        }
    } else if (is(word, length, "'")) {
        const Operand* text = lastOperands(1, kString);
        if (!text) return true;
        moveToLine(position_.lineX, position_.lineY - state_.leading);
        if (canShow()) showRun(runOf(text->glyphs));
    } else if (is(word, length, "\"")) {
        const Operand* operands = lastOperands(3, kSpacedString);
        if (!operands) return true;
        state_.wordSpacing = operands[0].number;
        state_.charSpacing = operands[1].number;
        moveToLine(position_.lineX, position_.lineY - state_.leading);
        if (canShow()) showRun(runOf(operands[2].glyphs));
    } else {
        return false;
    }
    return true;
}

bool TextReachScanner::graphicsOperator(const char* word, std::size_t length) {
    static const OperandKind kSix[] = {OperandKind::Number, OperandKind::Number, OperandKind::Number,
                                       OperandKind::Number, OperandKind::Number, OperandKind::Number};
    static const OperandKind kName[] = {OperandKind::Name};
    if (is(word, length, "q")) {
        if (saved_.size() == kMaxSavedStates) {
            giveUp();
            return true;
        }
        saved_.push_back(state_);
    } else if (is(word, length, "Q")) {
        restoreState();
    } else if (is(word, length, "cm")) {
        if (const Operand* six = lastOperands(6, kSix)) concatenate(six);
    } else if (is(word, length, "gs")) {
        if (const Operand* name = lastOperands(1, kName)) checkExtGState(*name);
    } else if (is(word, length, "Do")) {
        if (const Operand* name = lastOperands(1, kName)) checkXObject(*name);
    } else {
        return false;
    }
    return true;
}

// A Q without a q of this content does nothing: the page's own state is never left.
void TextReachScanner::restoreState() {
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
}

void TextReachScanner::concatenate(const Operand* six) {
    const Matrix m{six[0].number, six[1].number, six[2].number, six[3].number, six[4].number, six[5].number};
    state_.ctm = concatenated(m, state_.ctm);
}

void TextReachScanner::setTextMatrix(const Operand* six) {
    state_.textMatrix = Matrix{six[0].number, six[1].number, six[2].number, six[3].number, six[4].number, six[5].number};
    moveToLine(0, 0);
}

// The text position is kept before the CTM, as the text matrix gives it; the CTM in force at a
// show places the glyphs.
void TextReachScanner::moveToLine(double x, double y) {
    position_.lineX = x;
    position_.lineY = y;
    position_.current = pointRect(state_.textMatrix.apply(x, y));
}

// A font the resources do not have is not bounded (shows in it make the text anywhere).
void TextReachScanner::setFont(const Operand& name, double size) {
    state_.fontSize = size;
    state_.font = resources_.font(nameOf(name));
}

// A graphics state that sets a font sets one this scan does not follow.
void TextReachScanner::checkExtGState(const Operand& name) {
    if (resources_.setsFont(nameOf(name))) state_.font = FontReach{};
}

// Images show no text; a form (or anything else, or nothing) may.
void TextReachScanner::checkXObject(const Operand& name) {
    if (!resources_.isImage(nameOf(name))) giveUp();
}

std::string_view TextReachScanner::nameOf(const Operand& name) const {
    // `name` is one of operands_; its text sits at the same index of operandNames_.
    const std::array<char, kNameLength>& text = operandNames_[static_cast<std::size_t>(&name - operands_.data())];
    return std::string_view(text.data(), name.nameLength);
}

// ---- Shows

bool TextReachScanner::canShow() {
    if (state_.font.bounded) return true;
    giveUp();
    return false;
}

// Each glyph advances by its width times the font size plus the spacing (word spacing only for
// some codes), all times the horizontal scale; any of them may be negative.
TextReachScanner::Run TextReachScanner::runOf(std::size_t glyphs) const {
    const GraphicsState& s = state_;
    const auto [widthLeast, widthGreatest] = sorted(std::min(0.0, s.font.leastAdvance) * s.fontSize,
                                                    std::max(0.0, s.font.greatestAdvance) * s.fontSize);
    const double spacingLeast = s.charSpacing + std::min(0.0, s.wordSpacing);
    const double spacingGreatest = s.charSpacing + std::max(0.0, s.wordSpacing);
    const auto [stepLeast, stepGreatest] =
        sorted((widthLeast + spacingLeast) * s.horizontalScale, (widthGreatest + spacingGreatest) * s.horizontalScale);
    const auto [glyphLeast, glyphGreatest] = sorted(widthLeast * s.horizontalScale, widthGreatest * s.horizontalScale);
    const double n = static_cast<double>(glyphs);
    Run run;
    if (glyphs == 0) return run;
    run.endLeast = std::min(0.0, n * stepLeast);
    run.endGreatest = std::max(0.0, n * stepGreatest);
    run.coverLeast = run.endLeast + std::min(0.0, glyphLeast);
    run.coverGreatest = run.endGreatest + std::max(0.0, glyphGreatest);
    return run;
}

void TextReachScanner::arrayElementString(std::size_t glyphs) {
    if (!state_.font.bounded) {
        array_.usable = false;
        return;
    }
    const Run run = runOf(glyphs);
    array_.coverLeast = std::min(array_.coverLeast, array_.endLeast + run.coverLeast);
    array_.coverGreatest = std::max(array_.coverGreatest, array_.endGreatest + run.coverGreatest);
    array_.endLeast += run.endLeast;
    array_.endGreatest += run.endGreatest;
}

// A number moves the position back by thousandths of the font size (readers differ in whether
// they take the size's sign), times the horizontal scale.
void TextReachScanner::arrayElementNumber(double number) {
    const double shift = -number / 1000 * state_.horizontalScale;
    const auto [least, greatest] = sorted(shift * state_.fontSize, shift * std::fabs(state_.fontSize));
    array_.endLeast += least;
    array_.endGreatest += greatest;
    array_.coverLeast = std::min(array_.coverLeast, array_.endLeast);
    array_.coverGreatest = std::max(array_.coverGreatest, array_.endGreatest);
}

// The glyphs' origins lie in the current position swept along the baseline (raised by the rise);
// each box reaches from there by the font's vertical reach (or a taller one's shown before) times
// the font size as it is drawn. That reach, at least 1.05 em, also covers the gaps of under 0.4 em
// across which text extraction joins neighbouring words.
void TextReachScanner::showRun(const Run& run) {
    const Matrix& tm = state_.textMatrix;
    const Matrix& ctm = state_.ctm;
    Rect origins = swept(position_.current, tm.a, tm.b, run.coverLeast, run.coverGreatest);
    const double riseX = tm.c * state_.rise;
    const double riseY = tm.d * state_.rise;
    origins = {origins.left + riseX, origins.bottom + riseY, origins.right + riseX, origins.top + riseY};
    const Rect drawn = transformedBox(ctm, origins);
    const double upX = tm.c * state_.fontSize;
    const double upY = tm.d * state_.fontSize;
    const double drawnSize = std::hypot(ctm.a * upX + ctm.c * upY, ctm.b * upX + ctm.d * upY);
    const double reach = reach_.tallestFont(state_.font.verticalReach) * drawnSize + kMargin;
    const Rect reached{drawn.left - reach, drawn.bottom - reach, drawn.right + reach, drawn.top + reach};
    reach_.add(reached);
    position_.current = swept(position_.current, tm.a, tm.b, run.endLeast, run.endGreatest);
}

}  // namespace hostapp::engine
