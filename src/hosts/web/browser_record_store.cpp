/*
 * Keeps the program's data file in the browser's storage, with a copy in memory once it has been
 * read or made. A chosen file is put into storage by probe, unless it is too short; then it is
 * served as it is, so that the reader sees its real length. probe, readLeading and create clear
 * the last trouble first, and storage failures go through fail.
 */
#include "hosts/web/browser_record_store.hpp"

#include <algorithm>

#include "machine/services/errors.hpp"

namespace zuduzoze::web {

namespace {

// What the program reads of a data file; shorter files are refused.
constexpr std::size_t readLength = 12;

}  // namespace

// A record that already exists has no code of its own and counts as refused.
int storageErrorCode(StorageStatus status) {
    switch (status) {
        case StorageStatus::full:
            return BrowserRecordStore::fullCode;
        case StorageStatus::missing:
            return error_code::fileNotFound;
        case StorageStatus::done:
        case StorageStatus::exists:
        case StorageStatus::refused:
            break;
    }
    return BrowserRecordStore::refusedCode;
}

BrowserRecordStore::BrowserRecordStore() : chosen_(chosenFile()) {}

void BrowserRecordStore::fail(StorageStatus status) {
    // Noted before the error is raised, because the callers count on raiseError not coming back:
    // record would otherwise keep the bytes of a failed read.
    if (status == StorageStatus::refused || status == StorageStatus::full) {
        trouble_ = PageTrouble{status == StorageStatus::full ? PageTrouble::Kind::full
                                                             : PageTrouble::Kind::refused};
    }
    raiseError(storageErrorCode(status));
}

void BrowserRecordStore::probe() {
    trouble_.reset();
    // chosenStored_ keeps a later probe from trying to create the same record again.
    if (chosen_ && !chosenStored_ && chosen_->size() >= readLength) {
        const StorageStatus stored = createStoredRecord(*chosen_);
        if (stored != StorageStatus::done) {
            fail(stored);
        }
        chosenStored_ = true;
    }
    record();
}

std::vector<std::uint8_t> BrowserRecordStore::readLeading(std::size_t count) {
    trouble_.reset();
    const std::vector<std::uint8_t>& bytes = record();
    // Too few bytes raise no error here: a chosen file of 5 bytes, asked for 12, gives back those
    // 5 and notes a short record of 5.
    if (bytes.size() < count) {
        trouble_ = PageTrouble{PageTrouble::Kind::shortRecord, bytes.size()};
    }
    return {bytes.begin(),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size()))};
}

const std::vector<std::uint8_t>& BrowserRecordStore::record() {
    if (chosen_ && chosen_->size() < readLength) {
        return *chosen_;
    }
    if (!record_) {
        StoredRecord stored = readStoredRecord();
        if (stored.status != StorageStatus::done) {
            fail(stored.status);
        }
        record_ = std::move(stored.bytes);
    }
    return *record_;
}

Creation BrowserRecordStore::create(const std::function<StartRecordBytes()>& contents) {
    trouble_.reset();
    // Storage that refuses reading refuses writing too: fail before the clock is read.
    const StoredRecord before = readStoredRecord();
    if (before.status == StorageStatus::refused) {
        fail(before.status);
    }
    if (before.status == StorageStatus::done) {
        record_ = before.bytes;
        return Creation::foundExisting;
    }
    const StartRecordBytes bytes = contents();
    const StorageStatus created = createStoredRecord(bytes);
    // A record made since the read above is kept. The copy in memory is dropped so that record()
    // next reads what is stored.
    if (created == StorageStatus::exists) {
        record_.reset();
        return Creation::foundExisting;
    }
    if (created != StorageStatus::done) {
        fail(created);
    }
    record_ = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    return Creation::created;
}

}  // namespace zuduzoze::web
