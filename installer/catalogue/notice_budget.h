// Notices about the items of a list, bounded: a damaged file or list could otherwise cost the
// user one modal box per item.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

using NoticeFn = std::function<void(const std::string& text)>;

// After this many notices the rest are counted and reported in one closing notice.
constexpr int kMaxItemNotices = 5;
// The closing notice: the count followed by this text.
constexpr char kMoreNoticesSkipped[] = " more item notices were not shown.";

// Shows the first kMaxItemNotices notices and counts the rest for one closing notice.
class NoticeBudget {
public:
    explicit NoticeBudget(const NoticeFn& notice) : notice_(notice) {}
    NoticeBudget(const NoticeBudget&) = delete;
    NoticeBudget& operator=(const NoticeBudget&) = delete;

    void Notice(const std::string& text);
    bool Full() const { return shown_ >= kMaxItemNotices; }
    void Skip(uint64_t count) { skipped_ += count; }
    // Reports how many were not shown, if any.
    void Close();

private:
    const NoticeFn& notice_;
    int shown_ = 0;
    uint64_t skipped_ = 0;
};
