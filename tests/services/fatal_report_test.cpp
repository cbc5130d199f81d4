/*
 * Compares the texts of the fatal report with what a reader should see. The messages and the key
 * prompt are Shift-JIS bytes, so a local iconv helper turns them into UTF-8 first, independently
 * of the program's own converter. The position line is plain ASCII and is compared directly.
 */
#include "machine/services/fatal_report.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>
#include <string>

namespace zuduzoze {
namespace {

// Throws on any byte that does not convert instead of replacing it, so a damaged message fails its
// test.
std::string shiftJisAsUtf8(std::string_view shiftJis) {
    iconv_t converter = iconv_open("UTF-8", "SHIFT_JIS");
    // iconv_open reports failure as -1 cast to its handle type, not as null.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no Shift-JIS converter");
    }
    std::string input(shiftJis);
    // A UTF-8 character takes at most four bytes, so four per input byte leave enough room.
    std::string output(input.size() * 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    // iconv moves both pointers forward and lowers both counts as it goes, which is why the input
    // is a writable copy.
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        throw std::runtime_error("not valid Shift-JIS");
    }
    // outLeft is the unused part of the buffer; cutting it off leaves only the converted text.
    output.resize(output.size() - outLeft);
    return output;
}

TEST(FatalReportTexts, MessagesReadAsWritten) {
    // Codes without a message of their own, here 1, 55 and 255, share one text that shows question
    // marks instead of the number. The backslash between these marks keeps them from forming a
    // trigraph with the bracket after them.
    const struct {
        int code;
        const char* utf8;
    } cases[] = {
        {5, "引数が許される範囲ではありません(ERR=5)"},
        {6, "計算結果がオーバーフローしました(ERR=6)"},
        {7, "メモリが足りません(ERR=7)"},
        {14, "文字領域が足りません(ERR=14)"},
        {52, "ファイル名･ファイル番号が不適切です(ERR=52)"},
        {53, "ファイルが見つかりません(ERR=53)"},
        {54, "ファイルモードが不適切です(ERR=54)"},
        {57, "I/O デバイス に異常があります(ERR=57)"},
        {61, "ディスクに書き込むスペースがありません(ERR=61)"},
        {62, "ファイルの終わりに達しました(ERR=62)"},
        {64, "ファイル名が不適切です(ERR=64)"},
        {67, "ファイルが多すぎます(ERR=67)"},
        {68, "デバイスが準備されていません(ERR=68)"},
        {70, "ファイル･ディスクが書き込み禁止です(ERR=70)"},
        {71, "ディスクが準備されていません(ERR=71)"},
        {72, "ディスクが異常です(ERR=72)"},
        {75, "パス名が不適切です(ERR=75)"},
        {76, "パス名が見つかりません(ERR=76)"},
        {1, "未定義のエラーが発生しました(ERR=?\?)"},
        {55, "未定義のエラーが発生しました(ERR=?\?)"},
        {255, "未定義のエラーが発生しました(ERR=?\?)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shiftJisAsUtf8(messageText(c.code)), c.utf8) << c.code;
    }
}

TEST(FatalReportTexts, HalfWidthDotIsOneByte) {
    EXPECT_NE(messageText(52).find('\xA5'), std::string_view::npos);
    EXPECT_NE(messageText(70).find('\xA5'), std::string_view::npos);
}

TEST(FatalReportTexts, PromptReadsAsWritten) {
    EXPECT_EQ(shiftJisAsUtf8(keyPromptText()), "何かキーを押してください");
}

// The offset is the stage times 16 in hexadecimal: stage 10 gives 160, or 00A0, and stage 16 gives
// 0100. The flag chooses between "line=10" and "[No line number]"; the stage does not affect that
// part.
TEST(FatalReportTexts, PositionLineNamesLineModuleAndStage) {
    EXPECT_EQ(positionLine(true, 10), "line=10  module=ZUDUZOZE at address 1000:00A0");
    EXPECT_EQ(positionLine(true, 16), "line=10  module=ZUDUZOZE at address 1000:0100");
    EXPECT_EQ(positionLine(false, 2),
              "line=[No line number]  module=ZUDUZOZE at address 1000:0020");
}

}  // namespace
}  // namespace zuduzoze
