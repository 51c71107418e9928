/*
 * Passes up to kMaxItemNotices notices to the function and counts the rest, plus any Skip counts.
 * Close reports that count once and clears it.
 */
#include "installer/catalogue/notice_budget.h"

void NoticeBudget::Notice(const std::string& text) {
    if (shown_ < kMaxItemNotices) {
        ++shown_;
        if (notice_)
            notice_(text);
    } else {
        ++skipped_;
    }
}

void NoticeBudget::Close() {
    if (skipped_ > 0 && notice_)
        notice_(std::to_string(skipped_) + kMoreNoticesSkipped);
    skipped_ = 0;
}
