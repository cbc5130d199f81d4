/*
 * Converts through iconv in pieces of up to 256 output bytes, and gives the input back unchanged
 * when the converter cannot be opened.
 */
#include "platform/iconv/shift_jis.hpp"

#include <iconv.h>

#include <cerrno>

namespace zuduzoze {

std::string shiftJisToUtf8(std::string_view shiftJis) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(shiftJis);
    }
    std::string out;
    char* in = const_cast<char*>(shiftJis.data());
    std::size_t inLeft = shiftJis.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        // E2BIG only means the buffer is full: iconv has already moved in and inLeft, so the next
        // round continues there. A lead byte cut off at the end is marked too.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";  // an unconvertible byte: skip it, mark it
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

}  // namespace zuduzoze
