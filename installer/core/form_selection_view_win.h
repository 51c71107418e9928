// The selection rules' view of the main window: its check boxes, its question dialog and the
// installer's notice box.
#pragma once

#include "installer/catalogue/prerequisites.h"
#include "installer/engine/selection.h"
#include "installer/ui/main_form_win.h"
#include "installer/ui/notice_win.h"

class FormSelectionView : public SelectionView {
public:
    explicit FormSelectionView(TFormOB& form) : form_(form) {}
    bool IsTicked(size_t index) const override { return form_.IsTicked(index); }
    void SetTicked(size_t index, bool ticked) override { form_.SetTicked(index, ticked); }
    bool AskYesNo(const std::string& question) override { return form_.AskYesNo(question); }
    void Notice(const std::string& text) override { ShowNotice(text); }

private:
    TFormOB& form_;
};

// The window's selection seams: tick changes follow the dependency codes (with their questions),
// the blocking prerequisites are worked out once per fill, and hints name them.
inline void ConnectSelection(TFormOB& form, ItemList& items) {
    form.onItemTickChanged = [&form, &items](size_t index, bool ticked) {
        FormSelectionView view(form);
        OnItemTickChanged(items, index, ticked, view);
    };
    form.findBlockingPrerequisites = [](const ItemList& list) {
        return FindBlockingPrerequisites(list, ShowNotice);
    };
    form.itemHintText = ItemHintText;
}
