#include "machine/services/fatal_report.hpp"

#include <array>
#include <cstdio>

namespace zuduzoze {

namespace {

struct Message {
    int code;
    std::string_view text;
};

// Shift-JIS bytes; the comment gives each text as it reads.
constexpr std::array messages{
    // 引数が許される範囲ではありません(ERR=5)
    Message{5,
            "\x88\xF8\x90\x94\x82\xAA\x8B\x96\x82\xB3\x82\xEA\x82\xE9\x94\xCD\x88\xCD\x82\xC5\x82"
            "\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1(ERR=5)"},
    // 計算結果がオーバーフローしました(ERR=6)
    Message{6,
            "\x8Cv\x8EZ\x8C\x8B\x89\xCA\x82\xAA\x83I\x81[\x83o\x81[\x83t\x83\x8D\x81["
            "\x82\xB5\x82\xDC\x82\xB5\x82\xBD(ERR=6)"},
    // メモリが足りません(ERR=7)
    Message{7, "\x83\x81\x83\x82\x83\x8A\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1(ERR=7)"},
    // 文字領域が足りません(ERR=14)
    Message{
        14,
        "\x95\xB6\x8E\x9A\x97\xCC\x88\xE6\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1(ERR=14)"},
    // ファイル名･ファイル番号が不適切です(ERR=52)
    Message{52,
            "\x83t\x83@\x83"
            "C\x83\x8B\x96\xBC\xA5\x83t\x83@\x83"
            "C\x83\x8B\x94\xD4\x8D\x86\x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7(ERR=52)"},
    // ファイルが見つかりません(ERR=53)
    Message{53,
            "\x83t\x83@\x83"
            "C\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1(ERR=53)"},
    // ファイルモードが不適切です(ERR=54)
    Message{54,
            "\x83t\x83@\x83"
            "C\x83\x8B\x83\x82\x81[\x83h\x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7(ERR=54)"},
    // I/O デバイス に異常があります(ERR=57)
    Message{57,
            "I/O \x83"
            "f\x83o\x83"
            "C\x83X \x82\xC9\x88\xD9\x8F\xED\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7(ERR=57)"},
    // ディスクに書き込むスペースがありません(ERR=61)
    Message{61,
            "\x83"
            "f\x83"
            "B\x83X\x83N\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDE\x83X\x83y\x81["
            "\x83X\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1(ERR=61)"},
    // ファイルの終わりに達しました(ERR=62)
    Message{62,
            "\x83t\x83@\x83"
            "C\x83\x8B\x82\xCC\x8FI\x82\xED\x82\xE8\x82\xC9\x92"
            "B\x82\xB5\x82\xDC\x82\xB5\x82\xBD(ERR=62)"},
    // ファイル名が不適切です(ERR=64)
    Message{64,
            "\x83t\x83@\x83"
            "C\x83\x8B\x96\xBC\x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7(ERR=64)"},
    // ファイルが多すぎます(ERR=67)
    Message{67,
            "\x83t\x83@\x83"
            "C\x83\x8B\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7(ERR=67)"},
    // デバイスが準備されていません(ERR=68)
    Message{68,
            "\x83"
            "f\x83o\x83"
            "C\x83X\x82\xAA\x8F\x80\x94\xF5\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1"
            "(ERR=68)"},
    // ファイル･ディスクが書き込み禁止です(ERR=70)
    Message{
        70,
        "\x83t\x83@\x83"
        "C\x83\x8B\xA5\x83"
        "f\x83"
        "B\x83X\x83N\x82\xAA\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x8B\xD6\x8E~\x82\xC5\x82\xB7(ERR=70)"},
    // ディスクが準備されていません(ERR=71)
    Message{71,
            "\x83"
            "f\x83"
            "B\x83X\x83N\x82\xAA\x8F\x80\x94\xF5\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9"
            "\x82\xF1(ERR=71)"},
    // ディスクが異常です(ERR=72)
    Message{72,
            "\x83"
            "f\x83"
            "B\x83X\x83N\x82\xAA\x88\xD9\x8F\xED\x82\xC5\x82\xB7(ERR=72)"},
    // パス名が不適切です(ERR=75)
    Message{75, "\x83p\x83X\x96\xBC\x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7(ERR=75)"},
    // パス名が見つかりません(ERR=76)
    Message{76,
            "\x83p\x83X\x96\xBC\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1("
            "ERR=76)"},
};

// 未定義のエラーが発生しました(ERR=??)
constexpr std::string_view undefinedErrorText =
    "\x96\xA2\x92\xE8\x8B`\x82\xCC\x83G\x83\x89\x81["
    "\x82\xAA\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD(ERR=?\?)";

// 何かキーを押してください
constexpr std::string_view promptText =
    "\x89\xBD\x82\xA9\x83L\x81[\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";

}  // namespace

std::string_view messageText(int code) {
    for (const Message& message : messages) {
        if (message.code == code) {
            return message.text;
        }
    }
    return undefinedErrorText;
}

std::string_view keyPromptText() {
    return promptText;
}

std::string positionLine(bool lineNumbered, int stage) {
    char address[16];
    std::snprintf(address, sizeof address, "1000:%04X",
                  static_cast<unsigned>(stage * 0x10) & 0xFFFFu);
    return std::string("line=") + (lineNumbered ? "10  " : "[No line number]  ") +
           "module=ZUDUZOZE at address " + address;
}

}  // namespace zuduzoze
