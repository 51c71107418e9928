/*
 * Builds the [SETUP_ITEM] keys that a state-file save writes, and writes such a list through a
 * PrivateProfile, stopping at the first write that fails.
 */
#include "installer/core/state_file.h"

#include "installer/catalogue/item_keys.h"

std::vector<StateKey> ItemStateKeys(const ItemList& items, int supportDrovaneLevel) {
    std::vector<StateKey> keys;
    // One "Support Drovane" key plus four per item, so 10 items reserve 41 entries.
    keys.reserve(1 + items.size() * 4);
    keys.push_back({kSupportDrovaneKey, std::to_string(supportDrovaneLevel)});
    for (const ITEM& item : items) {
        // An item numbered 3 gives keys such as "(3)Selected" and "(3)Done".
        const std::string prefix = "(" + item.Number + ")";
        keys.push_back({prefix + kItemSelectedKey, item.Selected});
        keys.push_back({prefix + kItemDoneKey, item.Done});
        keys.push_back({prefix + kItemOldVersionKey, item.OldVersion});
        keys.push_back({prefix + kItemUninstalledKey, item.isUninstalled});
    }
    return keys;
}

bool WriteStateKeys(PrivateProfile& profile, const std::string& file,
                    const std::vector<StateKey>& keys) {
    for (const StateKey& key : keys) {
        if (!profile.WriteString(file, kSetupItemSection, key.Key, key.Value))
            return false;
    }
    return true;
}
