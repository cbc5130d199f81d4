/*
 * Carries the program's calls to the script object ZuduzozePage and turns its plain numbers back
 * into C++ types. The EM_JS bodies are JavaScript and receive only numbers, so text and buffers
 * cross as addresses in the program's memory; the functions in the namespace below wrap them.
 * Waiting for a frame and creating the record are asynchronous: they suspend the C++ caller until
 * the script's promise settles, while the other calls return directly.
 */
#include "hosts/web/page_bridge.hpp"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, zuduzoze_wait_js, (const char* waiting, int length), {
    await ZuduzozePage.nextFrame(UTF8ToString(waiting, length));
});
EM_JS(void, zuduzoze_put_rects_js, (const std::uint8_t* rgba, const int* rects, int count), {
    ZuduzozePage.putRects(rgba, rects, count);
});
// Returns 0 and leaves the fields untouched when no reading is fixed.
EM_JS(int, zuduzoze_fixed_reading_js, (int* fields), {
    const reading = ZuduzozePage.fixedReading();
    if (!reading) {
        return 0;
    }
    for (let i = 0; i < 7; ++i) {
        // HEAP32 counts in 4-byte units, so the byte address is shifted right by 2: address 4096
        // becomes index 1024.
        HEAP32[(fields >> 2) + i] = reading[i];
    }
    return 1;
});
EM_JS(double, zuduzoze_real_time_js, (), {
    return ZuduzozePage.realTimeMs();
});
EM_JS(int, zuduzoze_utc_offset_js, (double unixSeconds), {
    return ZuduzozePage.utcOffsetSecondsAt(unixSeconds);
});
EM_JS(double, zuduzoze_monotonic_js, (), {
    return ZuduzozePage.monotonicMs();
});
EM_JS(int, zuduzoze_hold_js, (), {
    return ZuduzozePage.holdAfterPasses();
});
// The length of the record (at most capacity bytes copied), or -1 missing, -2 refused.
EM_JS(int, zuduzoze_read_record_js, (std::uint8_t* buffer, int capacity), {
    return ZuduzozePage.readRecord(buffer, capacity);
});
// The slice is a copy, so the script's bytes stay the same even if the program's memory changes or
// grows during the await.
EM_ASYNC_JS(int, zuduzoze_create_record_js, (const std::uint8_t* bytes, int length), {
    return await ZuduzozePage.createRecord(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(int, zuduzoze_chosen_file_js, (std::uint8_t* buffer, int capacity), {
    return ZuduzozePage.chosenFile(buffer, capacity);
});
EM_JS(void, zuduzoze_report_js, (const char* text), {
    console.error(UTF8ToString(text));
});
EM_JS(void, zuduzoze_show_count_js, (const char* text), {
    ZuduzozePage.showCount(UTF8ToString(text));
});
EM_JS(void, zuduzoze_announce_js, (const char* text), {
    ZuduzozePage.announce(UTF8ToString(text));
});
EM_JS(void, zuduzoze_cause_js, (const char* line, int recordUnusable), {
    ZuduzozePage.showCause(UTF8ToString(line), recordUnusable !== 0);
});
EM_JS(void, zuduzoze_ended_js, (int status), {
    ZuduzozePage.ended(status);
});
// clang-format on

namespace zuduzoze::web {

namespace {

// More than any data file the program writes or reads; a longer one is cut here, and only
// its first bytes are read anyway.
constexpr int recordCapacity = 4096;

// What page.js's createRecord answers: 0 stored, 1 refused, 2 full, 3 a record is there.
StorageStatus storageStatus(int code) {
    // Code 1 and any unexpected number fall to refused, so an unknown answer never passes for a
    // stored record.
    switch (code) {
        case 0:
            return StorageStatus::done;
        case 2:
            return StorageStatus::full;
        case 3:
            return StorageStatus::exists;
        default:
            return StorageStatus::refused;
    }
}

}  // namespace

// The length goes along because a string_view need not end in a zero byte. While the program is
// suspended here, the script can still call its exports, which is how key presses get queued.
void waitForNextFrame(std::string_view waiting) {
    zuduzoze_wait_js(waiting.data(), static_cast<int>(waiting.size()));
}

void putRects(std::span<const std::uint8_t> rgba, std::span<const PixelRect> rects) {
    // The script gets the rectangles as a bare run of ints, so padding or a fifth member would
    // shift them: rectangle 2 must begin at int 8.
    static_assert(sizeof(PixelRect) == 4 * sizeof(int));
    zuduzoze_put_rects_js(rgba.data(), reinterpret_cast<const int*>(rects.data()),
                          static_cast<int>(rects.size()));
}

std::optional<ClockReading> fixedClockReading() {
    int fields[7] = {};
    if (zuduzoze_fixed_reading_js(fields) == 0) {
        return std::nullopt;
    }
    return ClockReading{fields[0], fields[1], fields[2], fields[3],
                        fields[4], fields[5], fields[6]};
}

double realTimeMs() {
    return zuduzoze_real_time_js();
}

int browserUtcOffsetSecondsAt(double unixSeconds) {
    return zuduzoze_utc_offset_js(unixSeconds);
}

double monotonicMs() {
    return zuduzoze_monotonic_js();
}

int holdAfterPasses() {
    return zuduzoze_hold_js();
}

StoredRecord readStoredRecord() {
    std::vector<std::uint8_t> buffer(recordCapacity);
    const int length = zuduzoze_read_record_js(buffer.data(), recordCapacity);
    if (length == -1) {
        return {StorageStatus::missing, {}};
    }
    // With -1 already handled, -2 and any other negative answer count as refused.
    if (length < 0) {
        return {StorageStatus::refused, {}};
    }
    // Drops the unused tail of the buffer: a 12-byte record gives 12 bytes. Length 0 gives an
    // empty record with status done, which differs from missing.
    buffer.resize(static_cast<std::size_t>(length));
    return {StorageStatus::done, std::move(buffer)};
}

StorageStatus createStoredRecord(std::span<const std::uint8_t> bytes) {
    return storageStatus(zuduzoze_create_record_js(bytes.data(), static_cast<int>(bytes.size())));
}

std::optional<std::vector<std::uint8_t>> chosenFile() {
    std::vector<std::uint8_t> buffer(recordCapacity);
    const int length = zuduzoze_chosen_file_js(buffer.data(), recordCapacity);
    // Only a negative length means no file; an empty file comes back as an empty vector, not
    // nullopt.
    if (length < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
}

void reportToConsole(const std::string& utf8) {
    // UTF8ToString gets no length here, so it reads up to the zero byte that c_str guarantees.
    zuduzoze_report_js(utf8.c_str());
}

void showCount(const std::string& utf8) {
    zuduzoze_show_count_js(utf8.c_str());
}

void announce(const std::string& utf8) {
    zuduzoze_announce_js(utf8.c_str());
}

void showCause(const std::string& line, bool recordUnusable) {
    zuduzoze_cause_js(line.c_str(), recordUnusable ? 1 : 0);
}

void pageEnded(int status) {
    zuduzoze_ended_js(status);
}

}  // namespace zuduzoze::web
