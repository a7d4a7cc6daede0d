#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <string_view>

#include <qpdf/Pipeline.hh>

#include "engine/font_reach.h"
#include "engine/geometry.h"
#include "engine/text_reach.h"
#include "engine/text_reach_resources.h"

namespace hostapp::engine {

// Reads a page's content as it is decoded, byte by byte without building tokens, and follows
// where its text can land: the graphics states (q, Q, cm), the text object and its matrices
// (BT, Tm, Td, TD, T*), the text state (Tf, Tc, Tw, Tz, TL, Ts) and every show (Tj, TJ, ', ").
// For each show it bounds, in default user space, every box text extraction could give its
// glyphs: each byte counts as a glyph of the font's widest advance, spacing and kerning move the
// text both ways, and where a show leaves the text position is carried on as a range until a
// move sets it again. The boxes go into a TextReach.
//
// The text may be anywhere when the scan meets what it cannot bound: a form drawn with Do, a font
// without bounded widths (Type3, vertical writing, widths only its program knows), an inline
// image, a missing or odd resource, a number or token it is not sure of, a string or comment
// running from one stream into the next.
//
// Feed each content stream's decoded bytes with write and end each stream with endOfStream; then
// ask reach. Once the text may be anywhere further bytes are skipped. The scan reads no library
// object (the resources are read beforehand), so it may run on any thread.
class TextReachScanner : public Pipeline {
public:
    // The boxes go into `reach`. `resources` must outlive the scanner. `ctm` maps the content's
    // space to default user space (an annotation's appearance has one of its own).
    TextReachScanner(const TextReachResources& resources, TextReach& reach, const Matrix& ctm = {});

    void write(unsigned char const* data, size_t length) override;
    // The library finishes the pipeline after each stream; the content goes on (see endOfStream).
    void finish() override {}

    // One content stream of the page ended; the next continues the content.
    void endOfStream();
    // After the last stream: where the content's text can lie.
    const TextReach& reach();
    // The text may be anywhere (a stream that could not be read, say).
    void giveUp() { reach_.setAnywhere(); }
    bool anywhere() const { return reach_.anywhere(); }

private:
    enum class LexState { Between, Word, Name, Comment, LiteralString, HexString, AfterLess, AfterGreater };
    enum class OperandKind { Number, Name, String, Array, Other };

    // An operand on the stack; names keep their text in names_ at the same index.
    struct Operand {
        OperandKind kind = OperandKind::Other;
        double number = 0;
        std::size_t glyphs = 0;  // a string: its bytes
        // An array: the range it moves the text position to and the range its glyphs cover,
        // relative to the position it starts at (text space along the baseline).
        double endLeast = 0, endGreatest = 0, coverLeast = 0, coverGreatest = 0;
        bool usable = true;  // a name without escapes, an array of numbers and strings only
        std::size_t nameLength = 0;
    };

    // What q saves and Q restores (as the text extraction does, the text matrix too, but not the
    // current text position).
    struct GraphicsState {
        Matrix ctm;
        Matrix textMatrix;
        FontReach font;  // not bounded: no font chosen, or one not known
        double fontSize = 0;
        double charSpacing = 0;
        double wordSpacing = 0;
        double horizontalScale = 1;
        double leading = 0;
        double rise = 0;
    };

    // The text position: the line start in text matrix units, and where the next glyph may be
    // drawn, as a box in user space before the CTM.
    struct TextPosition {
        double lineX = 0, lineY = 0;
        Rect current;
    };

    // The glyphs of one show along the baseline, relative to where it starts.
    struct Run {
        double endLeast = 0, endGreatest = 0, coverLeast = 0, coverGreatest = 0;
    };

    static constexpr std::size_t kMaxOperands = 33;  // as many as the text extraction keeps
    static constexpr std::size_t kNameLength = 128;
    static constexpr std::size_t kWordLength = 40;
    static constexpr std::size_t kMaxSavedStates = 4096;

    void step(unsigned char byte);
    void between(unsigned char byte);
    void literalString(unsigned char byte);
    void hexString(unsigned char byte);
    void addToWord(unsigned char byte);
    void addToName(unsigned char byte);
    void endWord();
    void endName();
    void endString(std::size_t glyphs);
    void openContainer(char kind);
    void closeContainer(char kind);

    bool inShowArray() const { return containers_.size() == 1 && containers_.back() == '['; }
    Operand* pushOperand(OperandKind kind);
    void operandWord();
    void operatorWord();

    // Operators
    void runOperator(const char* word, std::size_t length);
    bool textStateOperator(const char* word, std::size_t length);
    bool showOperator(const char* word, std::size_t length);
    bool graphicsOperator(const char* word, std::size_t length);
    const Operand* lastOperands(std::size_t count, const OperandKind* kinds);
    void setFont(const Operand& name, double size);
    void concatenate(const Operand* six);
    void restoreState();
    void moveToLine(double x, double y);
    void setTextMatrix(const Operand* six);
    void checkExtGState(const Operand& name);
    void checkXObject(const Operand& name);
    std::string_view nameOf(const Operand& name) const;

    // Shows
    Run runOf(std::size_t glyphs) const;
    bool canShow();
    void showRun(const Run& run);
    void arrayElementString(std::size_t glyphs);
    void arrayElementNumber(double number);

    const TextReachResources& resources_;
    TextReach& reach_;

    LexState lex_ = LexState::Between;
    std::vector<char> containers_;  // '[' and '<' (a dictionary) still open, innermost last
    std::size_t stringDepth_ = 0;
    std::size_t stringBytes_ = 0;
    bool escaped_ = false;
    char word_[kWordLength] = {};
    std::size_t wordLength_ = 0;
    char name_[kNameLength] = {};
    std::size_t nameLength_ = 0;
    bool nameUsable_ = true;

    std::array<Operand, kMaxOperands> operands_{};
    std::array<std::array<char, kNameLength>, kMaxOperands> operandNames_{};
    std::size_t operandCount_ = 0;
    bool operandsOverflowed_ = false;
    Operand array_;  // the show array being read

    GraphicsState state_;
    std::vector<GraphicsState> saved_;
    TextPosition position_;
};

}  // namespace hostapp::engine
