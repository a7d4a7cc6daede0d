/*
 * Tests the fixed 1252-byte settings file. encodeSettingsFile lays each setting at a fixed offset,
 * and decodeSettingsFile checks the signature and returns StoredFields holding only the fields
 * that arrived whole. applyStoredFields copies the held fields onto a NumberingSettings.
 * sampleFileByHand builds the expected layout without the encoder, so encode and decode are each
 * compared with it and not only with each other. Texts occupy zero-padded 64-byte fields, 256
 * bytes for format, and integers take four bytes, least significant first.
 */
#include "settings/settings_file_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace quillmark {
namespace {

using S = NumberingSettings;

// The file layout written out by hand: offsets and sizes of every field.
void putText(std::string& file, std::size_t offset, const std::string& text) {
    // No zero is written: the buffer is already zero-filled, so a text ends at the first zero or
    // at its field's end.
    std::memcpy(file.data() + offset, text.data(), text.size());
}
void putInt(std::string& file, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Little-endian, so -1 becomes four 0xFF bytes.
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

NumberingSettings sampleSettings() {
    NumberingSettings s;
    // The values differ from the defaults, and from, to, start and total are empty, so every
    // offset is checked.
    s.font = "ＭＳ 明朝";
    s.size = "10.5";
    s.colorR = 12;
    s.colorG = 200;
    s.colorB = 255;
    s.from = "";
    s.to = "";
    s.posType = PosType::Optional;
    s.posV = PosV::Footer;
    s.posH = PosH::Center;
    s.top = "11";
    s.bottom = "12.5";
    s.left = "13";
    s.right = "14";
    s.posLeft = "15";
    s.posTop = "16";
    s.rotate = true;
    s.spread = true;
    s.start = "";
    s.total = "";
    s.pageType = "ローマ数字（大文字）　・・・　例) I, II, III";
    s.format = "   - %page% / %total% -";
    s.dateFormat = "gge年m月d日";
    s.backup = false;
    return s;
}

// The sample settings as bytes, placed by the offsets of the layout.
std::string sampleFileByHand() {
    // Zero-filled, so the empty texts at 204, 268, 736 and 800 need no put.
    std::string file(1252, '\0');
    putText(file, 0, "PageNumbering");
    putText(file, 64, "ＭＳ 明朝");
    putText(file, 128, "10.5");
    putInt(file, 192, 12);
    putInt(file, 196, 200);
    putInt(file, 200, 255);
    putInt(file, 332, 1);  // OPTIONAL
    putInt(file, 336, 0);  // FOOTER
    putInt(file, 340, 2);  // CENTER
    putText(file, 344, "11");
    putText(file, 408, "12.5");
    putText(file, 472, "13");
    putText(file, 536, "14");
    putText(file, 600, "15");
    putText(file, 664, "16");
    // rotate and spread are 1, and backup in the last four bytes is 0.
    putInt(file, 728, 1);
    putInt(file, 732, 1);
    putText(file, 864, "ローマ数字（大文字）　・・・　例) I, II, III");
    putText(file, 928, "   - %page% / %total% -");
    putText(file, 1184, "gge年m月d日");
    putInt(file, 1248, 0);
    return file;
}

// Every stored setting of `s`, held, in file order.
StoredFields fieldsOf(const NumberingSettings& s) {
    // Every one of the 24 settings is held, so this equals a decode that found them all.
    return StoredFields{{s.font,    s.size,  s.colorR, s.colorG, s.colorB,   s.from,   s.to,       s.posType,
                         s.posV,    s.posH,  s.top,    s.bottom, s.left,     s.right,  s.posLeft,  s.posTop,
                         s.rotate,  s.spread, s.start, s.total,  s.pageType, s.format, s.dateFormat, s.backup}};
}

TEST(SettingsFileCodec, WritesEveryFieldAtItsOffset) {
    const std::string file = encodeSettingsFile(sampleSettings());
    // kSettingsFileSize is the 1252 bytes of the hand-built file.
    ASSERT_EQ(file.size(), kSettingsFileSize);
    EXPECT_EQ(file, sampleFileByHand());
}

TEST(SettingsFileCodec, ReadsEveryFieldFromItsOffset) {
    EXPECT_EQ(decodeSettingsFile(sampleFileByHand()), fieldsOf(sampleSettings()));
}

TEST(SettingsFileCodec, RoundTripKeepsEveryPositionChoice) {
    for (PosType posType : {PosType::Normal, PosType::Optional}) {
        for (PosV posV : {PosV::Header, PosV::Footer}) {
            for (PosH posH : {PosH::Left, PosH::Center, PosH::Right}) {
                // Every combination of the three position choices, with the flags set both ways,
                // must survive an encode and a decode.
                for (bool flag : {false, true}) {
                    NumberingSettings s = sampleSettings();
                    s.posType = posType;
                    s.posV = posV;
                    s.posH = posH;
                    s.rotate = flag;
                    s.spread = !flag;
                    s.backup = flag;
                    EXPECT_EQ(decodeSettingsFile(encodeSettingsFile(s)), fieldsOf(s));
                }
            }
        }
    }
}

TEST(SettingsFileCodec, AppliedFieldsReproduceTheSettings) {
    NumberingSettings loaded;  // defaults, then the file over them
    applyStoredFields(*decodeSettingsFile(encodeSettingsFile(sampleSettings())), loaded);
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(sampleSettings()));
    // Empty texts come back empty instead of falling back to defaults, and format keeps its
    // leading spaces.
    EXPECT_EQ(loaded.from, "");
    EXPECT_EQ(loaded.format, "   - %page% / %total% -");
}

TEST(SettingsFileCodec, LongTextsAreCutAtAWholeCharacterBeforeTheZero) {
    std::string kanji32;
    for (int i = 0; i < 32; ++i) kanji32 += "表";
    struct Case {
        std::string text;
        std::string kept;
    };
    // A 64-byte field holds at most 63 text bytes and its zero, and the cut backs off to a
    // character boundary; each of these characters is two bytes, as the code page test shows.
    const Case fontCases[] = {
        {std::string(70, 'F'), std::string(63, 'F')},
        {kanji32, kanji32.substr(0, 62)},              // 64 bytes: the last character does not fit
        {"a" + kanji32, "a" + kanji32.substr(0, 62)},  // 65 bytes: cut after 63, never half a character
    };
    for (const Case& c : fontCases) {
        NumberingSettings s;
        s.font = c.text;
        const std::string file = encodeSettingsFile(s);
        ASSERT_EQ(file.size(), kSettingsFileSize);
        EXPECT_EQ(decodeSettingsFile(file)->get(&S::font), c.kept);
        // Everything after the kept text in the font field is zero.
        EXPECT_EQ(file.substr(64 + c.kept.size(), 64 - c.kept.size()), std::string(64 - c.kept.size(), '\0'));
        EXPECT_EQ(file.substr(128, 4), "12" + std::string(2, '\0'));  // the next field is in place
    }
    NumberingSettings s;
    s.format = std::string(300, 'x');
    // The 256-byte format field keeps 255 characters.
    EXPECT_EQ(decodeSettingsFile(encodeSettingsFile(s))->get(&S::format), std::string(255, 'x'));
}

TEST(SettingsFileCodec, RefusesAnythingButTheExactSignature) {
    // Everything after the 64-byte signature field.
    const std::string body = sampleFileByHand().substr(64);
    const std::pair<std::string, bool> cases[] = {
        {"PageNumbering", true},
        {"PageNumberingX", false},
        {"pagenumbering", false},
        {"PageNumberin", false},
        {"", false},
        {" PageNumbering", false},
    };
    // Only the exact, case-sensitive name followed by a zero is accepted; a prefix, an extra
    // character or a leading space fails.
    for (const auto& [signature, accepted] : cases) {
        std::string field(64, '\0');
        putText(field, 0, signature);
        EXPECT_EQ(decodeSettingsFile(field + body).has_value(), accepted) << signature;
    }
    std::string garbageAfterZero = sampleFileByHand();
    // Bytes after the signature's zero are ignored.
    putText(garbageAfterZero, 14, "whatever");
    EXPECT_TRUE(decodeSettingsFile(garbageAfterZero));
    // Sixty-four letters contain no zero, and the buffer ends there, so the file is refused.
    EXPECT_FALSE(decodeSettingsFile(std::string(64, 'P')));
}

TEST(SettingsFileCodec, ShortFileHoldsOnlyTheFieldsThatArrivedWhole) {
    const std::string file = sampleFileByHand();
    EXPECT_FALSE(decodeSettingsFile(file.substr(0, 10)));  // the signature itself is cut

    struct Case {
        std::size_t length;
        bool font, colorR, colorB, posH, format, dateFormat, backup;
    };
    // A field is held only if its last byte arrived: font needs 128 bytes, colorR 196, posH 344,
    // format and dateFormat 1248, and backup all 1252. Thirteen bytes is the signature without its
    // zero, yet it is still accepted.
    const Case cases[] = {
        {13, false, false, false, false, false, false, false},
        {64, false, false, false, false, false, false, false},
        {127, false, false, false, false, false, false, false},
        {128, true, false, false, false, false, false, false},
        {195, true, false, false, false, false, false, false},
        {196, true, true, false, false, false, false, false},
        {344, true, true, true, true, false, false, false},
        {1183, true, true, true, true, false, false, false},
        {1251, true, true, true, true, true, true, false},
        {1252, true, true, true, true, true, true, true},
        {1400, true, true, true, true, true, true, true},
    };
    // Bytes past 1252 are ignored.
    const std::string longer = file + std::string(200, 'z');
    for (const Case& c : cases) {
        const std::optional<StoredFields> fields = decodeSettingsFile(longer.substr(0, c.length));
        ASSERT_TRUE(fields) << c.length;
        EXPECT_EQ(fields->get(&S::font).has_value(), c.font) << c.length;
        EXPECT_EQ(fields->get(&S::colorR).has_value(), c.colorR) << c.length;
        EXPECT_EQ(fields->get(&S::colorB).has_value(), c.colorB) << c.length;
        EXPECT_EQ(fields->get(&S::posH).has_value(), c.posH) << c.length;
        EXPECT_EQ(fields->get(&S::format).has_value(), c.format) << c.length;
        EXPECT_EQ(fields->get(&S::dateFormat).has_value(), c.dateFormat) << c.length;
        EXPECT_EQ(fields->get(&S::backup).has_value(), c.backup) << c.length;
    }

    NumberingSettings settings;
    settings.size = "99";
    // 150 bytes hold font (64 to 127) but cut size (128 to 191), so size keeps its previous text.
    applyStoredFields(*decodeSettingsFile(file.substr(0, 150)), settings);
    EXPECT_EQ(settings.font, "ＭＳ 明朝");
    EXPECT_EQ(settings.size, "99");  // cut off in the file: left as it was
}

TEST(SettingsFileCodec, TextWithoutZeroEndsAtItsField) {
    std::string file = sampleFileByHand();
    // Fills the font and format fields with no zero; decoding stops at each field's end, and the
    // next fields still read correctly.
    putText(file, 64, std::string(64, 'A'));
    putText(file, 928, std::string(256, 'B'));
    const std::optional<StoredFields> fields = decodeSettingsFile(file);
    EXPECT_EQ(fields->get(&S::font), std::string(64, 'A'));
    EXPECT_EQ(fields->get(&S::size), "10.5");
    EXPECT_EQ(fields->get(&S::format), std::string(256, 'B'));
    EXPECT_EQ(fields->get(&S::dateFormat), "gge年m月d日");
}

TEST(SettingsFileCodec, StoredIntegersAreReadAsTheyAre) {
    struct Case {
        std::int32_t code;
        PosType posType;
        PosV posV;
        PosH posH;
        bool flag;
    };
    const Case cases[] = {
        {0, PosType::Normal, PosV::Footer, PosH::Right, false},
        {1, PosType::Optional, PosV::Header, PosH::Left, true},
        {2, PosType::Normal, PosV::Footer, PosH::Center, false},
        {3, PosType::Normal, PosV::Footer, PosH::Right, false},
        {7, PosType::Normal, PosV::Footer, PosH::Right, false},
        {-1, PosType::Normal, PosV::Footer, PosH::Right, false},
    };
    for (const Case& c : cases) {
        std::string file = sampleFileByHand();
        // The same code goes in every enum and flag slot: only 1 gives Optional, Header, Left and
        // true, 2 gives Center, and any other value gives Normal, Footer, Right and false.
        for (std::size_t offset : {332, 336, 340, 728, 732, 1248}) putInt(file, offset, c.code);
        // Colours come back as stored, not clamped to 0 to 255.
        putInt(file, 192, 300);
        putInt(file, 196, -5);
        putInt(file, 200, 0x7FFFFFFF);
        const std::optional<StoredFields> fields = decodeSettingsFile(file);
        EXPECT_EQ(fields->get(&S::posType), c.posType) << c.code;
        EXPECT_EQ(fields->get(&S::posV), c.posV) << c.code;
        EXPECT_EQ(fields->get(&S::posH), c.posH) << c.code;
        EXPECT_EQ(fields->get(&S::rotate), c.flag) << c.code;
        EXPECT_EQ(fields->get(&S::spread), c.flag) << c.code;
        EXPECT_EQ(fields->get(&S::backup), c.flag) << c.code;
        EXPECT_EQ(fields->get(&S::colorR), 300);
        EXPECT_EQ(fields->get(&S::colorG), -5);
        EXPECT_EQ(fields->get(&S::colorB), 0x7FFFFFFF);
    }
}

TEST(SettingsFileCodec, RandomBuffersNeverReadOutside) {
    // A fixed seed, so a failure repeats.
    std::mt19937 random(1252);
    const std::string valid = sampleFileByHand();
    for (int i = 0; i < 2000; ++i) {
        const std::size_t length = random() % 1400;
        std::string bytes(length, '\0');
        // About a quarter of the bytes are zero, so text fields end at varied places.
        for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? 0 : random());
        // Every other buffer starts with the signature and its zero, so decoding gets past the
        // check.
        if (i % 2 == 0) bytes.replace(0, std::min<std::size_t>(length, 14), valid, 0, std::min<std::size_t>(length, 14));
        const std::optional<StoredFields> fields = decodeSettingsFile(bytes);
        if (!fields) continue;
        // Texts never exceed their field width, and backup is held exactly when the buffer reaches
        // the full file size.
        EXPECT_LE(fields->get(&S::font).value_or("").size(), 64u);
        EXPECT_LE(fields->get(&S::format).value_or("").size(), 256u);
        EXPECT_EQ(fields->get(&S::backup).has_value(), length >= kSettingsFileSize);
    }
}

}  // namespace
}  // namespace quillmark
