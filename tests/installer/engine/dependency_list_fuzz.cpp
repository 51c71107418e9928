// Fuzz target: lists of items with arbitrary dependency codes. The fill's one-pass check must
// give every row what the row-by-row check gives, report no more than the bounded notices, and
// clicks must never untick other items or tick ones that are not pending prerequisites.
#include "installer/catalogue/dependency_codes.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/item_status.h"
#include "installer/engine/selection.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pieces that make valid, related, default and broken codes likely.
const char* const kPieces[] = {"0x2", "0x3", "F",  "0", "1",  "A",  "0xff", ",",  ", ", " ",
                               "-1",  "$2",  "x3", "z", "12", "0X", "+",    "\t", "7",  "0xF"};

std::string CodeText(FuzzedDataProvider& data) {
    if (data.ConsumeIntegralInRange(0, 7) == 0)
        return data.ConsumeRandomLengthString(24);
    std::string text;
    const int pieces = data.ConsumeIntegralInRange(0, 10);
    for (int k = 0; k < pieces; ++k)
        text += kPieces[data.ConsumeIntegralInRange<size_t>(0, std::size(kPieces) - 1)];
    return text;
}

ITEM RandomItem(FuzzedDataProvider& data, size_t index) {
    ITEM item;
    item.Number = std::to_string(index + 1);
    item.Title = "T" + item.Number;
    item.Dependency = CodeText(data);
    item.Installable = data.ConsumeIntegralInRange(0, 3) != 0;
    item.Version = data.ConsumeBool() ? "2.0" : "1.0";
    item.OldVersion = data.ConsumeBool() ? "" : "1.0";
    item.IsDefaultDriver = data.ConsumeIntegralInRange(0, 7) == 0;
    item.Done = data.ConsumeIntegralInRange(0, 3) == 0 ? "1" : "0";
    return item;
}

class FuzzView : public SelectionView {
public:
    FuzzView(std::vector<bool> ticks, FuzzedDataProvider& data)
        : ticks(std::move(ticks)), data_(data) {}
    bool IsTicked(size_t index) const override { return ticks.at(index); }
    void SetTicked(size_t index, bool ticked) override { ticks.at(index) = ticked; }
    bool AskYesNo(const std::string&) override { return data_.ConsumeBool(); }
    void Notice(const std::string&) override {}

    std::vector<bool> ticks;

private:
    FuzzedDataProvider& data_;
};

void CheckFill(const ItemList& items) {
    std::vector<int> rowByRow;
    std::vector<std::string> rowNotices;
    for (size_t i = 0; i < items.size(); ++i)
        rowByRow.push_back(FindBlockingPrerequisite(
            items, i, [&](const std::string& text) { rowNotices.push_back(text); }));
    std::vector<std::string> fillNotices;
    const std::vector<int> blocking = FindBlockingPrerequisites(
        items, [&](const std::string& text) { fillNotices.push_back(text); });
    if (blocking != rowByRow)
        std::abort();
    // The fill shows the row-by-row notices, cut after the first few with one closing count.
    std::vector<std::string> expected = rowNotices;
    if (expected.size() > static_cast<size_t>(kMaxItemNotices)) {
        const size_t more = expected.size() - kMaxItemNotices;
        expected.resize(kMaxItemNotices);
        expected.push_back(std::to_string(more) + kMoreNoticesSkipped);
    }
    if (fillNotices != expected)
        std::abort();
}

// After a click on row i, no other row lost its tick, and every row that gained one is a
// prerequisite of i that needs installation.
void CheckClick(const ItemList& items, size_t i, const std::vector<bool>& before,
                const std::vector<bool>& after) {
    for (size_t j = 0; j < items.size(); ++j) {
        if (j == i || before[j] == after[j])
            continue;
        int relation = 0;
        if (before[j] || !CompareDependency(items[i].Dependency, items[j].Dependency, relation) ||
            relation != -1 || !ItemNeedsInstallation(items[j]))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    ItemList items(data.ConsumeIntegralInRange<size_t>(0, 40));
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = RandomItem(data, i);
    CheckFill(items);
    if (items.empty())
        return 0;

    std::vector<bool> ticks;
    for (size_t i = 0; i < items.size(); ++i)
        ticks.push_back(data.ConsumeBool());
    FuzzView view(ticks, data);
    const std::vector<int> blocking = FindBlockingPrerequisites(items, nullptr);
    bool guard = false;
    const int clicks = data.ConsumeIntegralInRange(1, 6);
    for (int k = 0; k < clicks; ++k) {
        const size_t row = data.ConsumeIntegralInRange<size_t>(0, items.size() - 1);
        const std::vector<bool> before = view.ticks;
        ToggleItemTick(items, row, blocking[row], guard, view);
        CheckClick(items, row, before, view.ticks);
        ItemHintText(items, row, blocking[row]);
        std::vector<std::string> numbers;
        CollectPrerequisites(items, row, true, numbers, ItemNeedsInstallation, nullptr);
    }
    if (guard)
        std::abort();
    return 0;
}
