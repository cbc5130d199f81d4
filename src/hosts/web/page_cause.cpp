/*
 * Chooses the advice shown under a fatal report from the error code, the storage trouble and the
 * last clock reading. The specific storage cases come first, and what none of them matches gets
 * the common cause line.
 */
#include "hosts/web/page_cause.hpp"

#include "hosts/common/cause_line.hpp"
#include "machine/services/errors.hpp"

namespace zuduzoze::web {

PageCause pageCause(int code, const std::optional<PageTrouble>& trouble,
                    const std::optional<ClockReading>& lastClockReading) {
    using Kind = PageTrouble::Kind;
    // Trouble and code must agree: an error with another code is not blamed on storage, even if
    // trouble is set.
    if (trouble && trouble->kind == Kind::refused && code == BrowserRecordStore::refusedCode) {
        return {
            "this browser refuses the page its storage, where the start of the span is "
            "kept: allow this site to store data (cookies and site data), then start it "
            "again"};
    }
    if (trouble && trouble->kind == Kind::full && code == BrowserRecordStore::fullCode) {
        return {
            "this browser's storage for the page is full, so the start of the span cannot "
            "be kept: free some of the data sites store in this browser, then start it "
            "again"};
    }
    // With 5 bytes stored, the line says "only 5 bytes"; the true marks the record unusable.
    if (trouble && trouble->kind == Kind::shortRecord && code == error_code::illegalArgument) {
        return {"the start stored in this browser is damaged: it holds only " +
                    std::to_string(trouble->bytes) +
                    " bytes, too few for the 12 of a start. Save it as a file if you want to "
                    "keep it, then start a new span",
                true};
    }
    // Needs no trouble, since a record can be read without failure and still give too large a
    // span.
    if (code == error_code::overflow) {
        return {
            "the time since the start stored in this browser is too large to count "
            "(overflow): check the computer's clock; if it is right, the stored start is "
            "damaged: save it as a file if you want to keep it, then start a new span",
            true};
    }
    // Here recordUnusable keeps its default, false.
    return {fatalCauseLine(code, std::nullopt, lastClockReading)};
}

}  // namespace zuduzoze::web
